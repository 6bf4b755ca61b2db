/*
 * Sorts SQLite result codes by their primary code.
 */
#include "engine/prefs/DatabaseFault.h"

#include <sqlite3.h>

namespace Engine {

bool DatabaseFault::IsDamage(int code) {
    // Extended codes keep the primary one in the low byte: 267 & 0xff = 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR ||
           primary == SQLITE_FORMAT || primary == SQLITE_SCHEMA || primary == SQLITE_MISMATCH;
}

}  // namespace Engine
