// placeholder until the command line lands
#include <cstdio>
int main() { std::puts("Wreckyard " WY_VERSION); return 0; }
