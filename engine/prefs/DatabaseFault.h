#pragma once
// What an SQLite result code says about a database file: damage (the file is
// not a usable database of ours: garbage, corrupt, another schema) or a fault
// of the place (busy or locked by another connection, an I/O error, a full
// disk, no permission), after which the file must be left as it is. Only
// damage lets a store move a file aside and start afresh.
namespace Engine {

class DatabaseFault {
public:
    /// True for a code (primary or extended) that means the file itself is unusable.
    static bool IsDamage(int code);
};

}  // namespace Engine
