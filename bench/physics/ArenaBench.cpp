// One physics step of a match-sized arena: 10 car-sized boxes driving, 200
// zombie-sized capsules and 50 props on a static floor with four walls. The
// same world is stepped through PhysicsWorld (_Ours: sync, step, pose
// write-back, contact and trigger callbacks) and built on Bullet directly
// (_RawBullet: the step alone). Compare the medians; at the end the program
// prints the layer's cost against Bullet's on the CPU time a step.
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"

#include "bench/common/BenchGoals.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <ctime>
#include <memory>
#include <vector>

namespace {

using namespace Engine;

constexpr int CARS = 10;
constexpr int ZOMBIES = 200;
constexpr int PROPS = 50;
constexpr float ARENA = 60.0f;          // m, side of the square floor
constexpr float CAR_PUSH = 6.0f;        // m/s², forward acceleration of every car
constexpr int WARM_UP_STEPS = 25;       // let things land before measuring
// Fixed so that both benchmarks time the same stretch of the run, steps 26 to 525. The load
// changes as the cars drive on, so a different count would compare different scenes.
constexpr int STEPS_PER_RUN = 500;

// µs of CPU time this thread has used.
double ThreadCpuMicros() {
    timespec t{};
    // Counts only the time this thread runs, so waiting for a core does not enter. The value means
    // something only as the difference of two readings taken on the same thread.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

struct Layout {
    Vec3 position;
    Vec3 forward;
};

// Deterministic spots: cars in a ring, zombies and props on a grid.
Layout CarSpot(int i) {
    // The forward vector is the ring's tangent: car 0 has a = 0, so it stands at (20, 0.6, 0) and
    // faces (0, 0, 1). At 0.6 a box 1 high starts 0.1 above the floor.
    float a = i * 2 * Math::PI / CARS;
    return {{std::cos(a) * 20, 0.6f, std::sin(a) * 20}, {-std::sin(a), 0, std::cos(a)}};
}
// Twenty to a row, the integer division picking the row: zombie 199 is at x = -25 + 19 * 2.5 =
// 22.5 and z = -12 + 9 * 2.5 = 10.5. That keeps the block short of the props, which start at z =
// 16.
Vec3 ZombieSpot(int i) { return {-25.0f + (i % 20) * 2.5f, 0.95f, -12.0f + (i / 20) * 2.5f}; }
Vec3 PropSpot(int i) { return {-24.0f + (i % 10) * 5.0f, 0.55f, 16.0f + (i / 10) * 2.0f}; }

struct WallSpec {
    Vec3 position;
    Vec3 size;
};
// The first entry is the floor, its top face at y = 0, which the spawn heights count on. The walls
// are centred on the floor's edges, so their inner faces are at 29.5.
const WallSpec WALLS[] = {
    {{0, -0.5f, 0}, {ARENA, 1, ARENA}},
    {{ARENA / 2, 1, 0}, {1, 2, ARENA}},
    {{-ARENA / 2, 1, 0}, {1, 2, ARENA}},
    {{0, 1, ARENA / 2}, {ARENA, 2, 1}},
    {{0, 1, -ARENA / 2}, {ARENA, 2, 1}},
};

// Our layer ---------------------------------------------------------------------------

struct Driver : Component {
    WY_COMPONENT(Driver)
public:
    Vec3 forward{0, 0, 1};
};

void BM_ArenaStep_Ours(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    auto physics = std::make_unique<PhysicsWorld>();
    auto scene = std::make_unique<Scene>();
    scene->AddSystem(*physics);
    scene->GetContainer().Bind<PhysicsWorld>(*physics);
    for (const WallSpec& w : WALLS) {
        Entity& e = scene->CreateEntity("Wall");
        e.GetTransform().SetPosition(w.position);
        // A collider with no RigidBody, the counterpart of the mass 0 bodies in the raw world.
        e.AddComponent<BoxCollider>().SetSize(w.size);
    }
    std::vector<std::pair<RigidBody*, Vec3>> cars;
    for (int i = 0; i < CARS; ++i) {
        Layout l = CarSpot(i);
        Entity& e = scene->CreateEntity("Car");
        e.GetTransform().SetPositionAndRotation(l.position, Math::LookRotation(l.forward));
        e.AddComponent<BoxCollider>().SetSize({2, 1, 4});
        auto& rb = e.AddComponent<RigidBody>();
        rb.SetMass(1000);
        // Keeps the cars in the simulation for the whole run; DISABLE_DEACTIVATION does the same
        // on the raw side.
        rb.SetCanSleep(false);
        cars.emplace_back(&rb, l.forward);
    }
    for (int i = 0; i < ZOMBIES; ++i) {
        Entity& e = scene->CreateEntity("Zombie");
        e.GetTransform().SetPosition(ZombieSpot(i));
        auto& c = e.AddComponent<CapsuleCollider>();
        c.SetRadius(0.3f);
        c.SetHeight(1.8f);
        auto& rb = e.AddComponent<RigidBody>();
        rb.SetMass(70);
        // Leaves only the turn about Y, so the capsules stay upright. The raw world gets this from
        // an angular factor of (0, 1, 0).
        rb.SetConstraints(Constraints::FREEZE_ROTATION_X | Constraints::FREEZE_ROTATION_Z);
    }
    for (int i = 0; i < PROPS; ++i) {
        Entity& e = scene->CreateEntity("Prop");
        e.GetTransform().SetPosition(PropSpot(i));
        e.AddComponent<BoxCollider>();
        e.AddComponent<RigidBody>().SetMass(20);
    }
    auto step = [&] {
        // Pushes along the direction the car had at the start, even after a collision has turned
        // it. The raw step does the same, so both worlds get equal input.
        for (auto& [rb, forward] : cars) rb->AddForce(forward * CAR_PUSH, ForceMode::Acceleration);
        physics->Step(Time::FIXED_DELTA);
    };
    for (int i = 0; i < WARM_UP_STEPS; ++i) step();
    // Read after the world is built and has settled, so neither enters the recorded cost.
    const double cpu0 = ThreadCpuMicros();
    for (auto _ : state) step();
    Bench::Goals::Record("ours", (ThreadCpuMicros() - cpu0) / double(state.iterations()));
    // The scene goes first because it was given the physics world by reference and its components
    // live in it.
    scene.reset();
    physics.reset();
}

// Bullet directly ----------------------------------------------------------------------

struct RawWorld {
    // Declaration order matters: the world takes the addresses of the four members above it, so
    // they must be built before it and outlive it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::pair<btRigidBody*, btVector3>> cars;

    RawWorld() {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
    }
    ~RawWorld() {
        // The bodies vector is destroyed before the world, being declared after it, so the world
        // must let go of its pointers first.
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
    // Mass 0 makes a static body and leaves its inertia at zero. The shape is not owned here: the
    // caller keeps it in `shapes`, which outlives the bodies.
    btRigidBody& Add(btCollisionShape* shape, float mass, const btVector3& at, const btQuaternion& rot) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        // With no motion state, Bullet has no pose to write back after a step, and the body takes
        // its start pose from m_startWorldTransform.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = btTransform(rot, at);
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
        return *bodies.back();
    }
};

void BM_ArenaStep_RawBullet(benchmark::State& state) {
    auto raw = std::make_unique<RawWorld>();
    auto v = [](const Vec3& p) { return btVector3(p.x, p.y, p.z); };
    for (const WallSpec& w : WALLS) {
        // Bullet boxes take half extents, hence the 0.5: the 60 x 1 x 60 floor becomes (30, 0.5,
        // 30).
        raw->shapes.push_back(std::make_unique<btBoxShape>(v(w.size * 0.5f)));
        raw->Add(raw->shapes.back().get(), 0, v(w.position), btQuaternion::getIdentity());
    }
    auto* carShape = new btBoxShape(btVector3(1, 0.5f, 2));
    // Bullet's capsule height leaves out the two caps: 1.8 - 2 * 0.3 = 1.2 matches the other
    // world's 1.8 overall.
    auto* zombieShape = new btCapsuleShape(0.3f, 1.2f);
    auto* propShape = new btBoxShape(btVector3(0.5f, 0.5f, 0.5f));
    raw->shapes.emplace_back(carShape);
    raw->shapes.emplace_back(zombieShape);
    raw->shapes.emplace_back(propShape);
    for (int i = 0; i < CARS; ++i) {
        Layout l = CarSpot(i);
        Quat q = Math::LookRotation(l.forward);
        btRigidBody& rb = raw->Add(carShape, 1000, v(l.position), btQuaternion(q.x, q.y, q.z, q.w));
        rb.setActivationState(DISABLE_DEACTIVATION);
        // Bullet scales angular velocity by (1 - damping)^dt. Here 1 - damping is 1.001^-50, so a
        // 0.02 s step divides it by 1.001, which is 1 + 0.05 * 0.02. The damping itself comes to
        // about 0.049.
        rb.setDamping(0, 1.0f - std::pow(1.0f + 0.05f * 0.02f, -50.0f));
        raw->cars.emplace_back(&rb, v(l.forward));
    }
    for (int i = 0; i < ZOMBIES; ++i) {
        btRigidBody& rb = raw->Add(zombieShape, 70, v(ZombieSpot(i)), btQuaternion::getIdentity());
        rb.setAngularFactor(btVector3(0, 1, 0));
        rb.setDamping(0, 1.0f - std::pow(1.0f + 0.05f * 0.02f, -50.0f));
    }
    for (int i = 0; i < PROPS; ++i) {
        btRigidBody& rb = raw->Add(propShape, 20, v(PropSpot(i)), btQuaternion::getIdentity());
        rb.setDamping(0, 1.0f - std::pow(1.0f + 0.05f * 0.02f, -50.0f));
    }
    auto step = [&] {
        // Bullet takes a force, so the acceleration is multiplied by the car's mass of 1000,
        // giving 6000 N. It clears forces after stepping, so the push is repeated each step.
        for (auto& [rb, forward] : raw->cars) rb->applyCentralForce(forward * (CAR_PUSH * 1000));
        // The elapsed time equals the fixed step and one substep is allowed, so each call
        // simulates exactly one step.
        raw->world.stepSimulation(Time::FIXED_DELTA, 1, Time::FIXED_DELTA);
    };
    for (int i = 0; i < WARM_UP_STEPS; ++i) step();
    const double cpu0 = ThreadCpuMicros();
    for (auto _ : state) step();
    Bench::Goals::Record("raw", (ThreadCpuMicros() - cpu0) / double(state.iterations()));
}

BENCHMARK(BM_ArenaStep_Ours)->Unit(benchmark::kMicrosecond)->Iterations(STEPS_PER_RUN)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_ArenaStep_RawBullet)->Unit(benchmark::kMicrosecond)->Iterations(STEPS_PER_RUN)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    // Both figures are recorded inside the benchmarks, so this has to follow the run.
    Bench::Goals::PrintRatio("physics layer / raw Bullet, CPU a step", "ours", "raw", 1.05);
    benchmark::Shutdown();
    return 0;
}
