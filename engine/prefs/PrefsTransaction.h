#pragma once
// Writes that belong together but come from several owners (the skin a box
// gives and the box that empties, the coins a trade takes and the skin it
// buys): while a PrefsTransaction lives, every write to its store, whoever
// makes it, joins one transaction that lands when the outermost one ends. A
// process killed before then keeps every old value. A write that fails inside
// takes all of them back, with an error line, so the store never holds half.
//
//   {
//       Engine::PrefsTransaction together(prefs);
//       skin.SetAvailable(true);
//       fillbox.SetProgress(0);
//   }  // both land, or neither
namespace Engine {

class PrefsStore;

class PrefsTransaction {
public:
    /// A null store makes a transaction that does nothing.
    explicit PrefsTransaction(PrefsStore* store);
    ~PrefsTransaction();
    PrefsTransaction(const PrefsTransaction&) = delete;
    PrefsTransaction& operator=(const PrefsTransaction&) = delete;

    /// Ends it now: true when every write landed (nested: when none failed so far).
    bool Commit();

private:
    PrefsStore* _store;
};

}  // namespace Engine
