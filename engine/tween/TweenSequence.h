#pragma once
// Tweens and callbacks laid out on one time line and played as one tween:
//   Append: after everything so far; Join: together with the last appended;
//   Insert: at a given time; AppendInterval / PrependInterval: waits;
//   AppendCallback / InsertCallback: calls at a point of the time line.
// A sequence is made by a TweenSystem and filled right away: a tween given to
// it must be fresh (not started, not in another sequence) and is then played
// only by the sequence, on the sequence's clock; its own delay and loops are
// part of its place on the time line (endless loops become one). Nested
// tweens are killed and completed with their sequence only. Callbacks run
// when the play position passes them forwards; a yoyo loop played back
// shows the tweens in reverse but calls no callback.
#include "engine/tween/Tween.h"

#include <vector>

namespace Engine {

class TweenSequence final : public Tween {
public:
    TweenSequence() : Tween(0.0f) {}

    TweenSequence& Append(Tween& tween);
    TweenSequence& Join(Tween& tween);
    TweenSequence& Insert(float atSeconds, Tween& tween);
    TweenSequence& AppendInterval(float seconds);
    /// Moves everything in the sequence later by `seconds`.
    TweenSequence& PrependInterval(float seconds);
    TweenSequence& AppendCallback(Callback callback);
    TweenSequence& InsertCallback(float atSeconds, Callback callback);

    /// Number of tweens and callbacks on the time line.
    size_t ItemCount() const { return _items.size(); }

protected:
    void Startup() override;
    void Render(double position, bool fireCallbacks) override;

private:
    struct Item {
        double start;  // s on the sequence's time line
        double span;   // s, the tween's delay and loops (0 for a callback)
        std::shared_ptr<Tween> tween;
        Callback callback;
    };
    bool CanAdd(const Tween& tween) const;
    void Place(double start, Tween& tween);
    void Grow(double end);

    std::vector<Item> _items;
    double _lastStart = 0;     // s, where the last appended item starts (for Join)
    double _lastPosition = -1;  // s, the position shown last (-1: before the start)
};

}  // namespace Engine
