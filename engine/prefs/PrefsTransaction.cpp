/*
 * Ties a store transaction to a scope: construction begins it, and Commit or the destructor ends
 * it, whichever comes first.
 */
#include "engine/prefs/PrefsTransaction.h"

#include "engine/prefs/PrefsStore.h"

namespace Engine {

PrefsTransaction::PrefsTransaction(PrefsStore* store) : _store(store) {
    if (_store) _store->BeginTogether();
}

PrefsTransaction::~PrefsTransaction() { Commit(); }

bool PrefsTransaction::Commit() {
    if (!_store) return true;
    PrefsStore* store = _store;
    // Cleared first, so the destructor's Commit cannot end it twice.
    _store = nullptr;
    return store->EndTogether();
}

}  // namespace Engine
