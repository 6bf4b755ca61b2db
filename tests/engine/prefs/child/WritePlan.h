#pragma once
// The run of writes the killed writer makes, shared by the writer and the test
// that checks what survived. Write w sets key w % KEYS to the value of round
// w / KEYS + 1; round 0 is the state before the writer starts. Keys cycle
// through the three value types, and string values vary in length so that
// writes span one or several pages.
#include "engine/prefs/PrefsStore.h"

#include <string>

namespace WritePlan {

inline constexpr int KEYS = 12;

enum class Kind { Int, Float, String };

inline Kind KindOf(int key) { return static_cast<Kind>(key % 3); }
inline std::string KeyName(int key) { return "key_" + std::to_string(key); }

inline int IntValue(int round, int key) { return round * 1000 + key; }
inline float FloatValue(int round, int key) { return static_cast<float>(round) + static_cast<float>(key) / 64.0f; }
inline std::string StringValue(int round, int key) {
    std::string s = "round " + std::to_string(round) + " key " + std::to_string(key) + " ";
    s.append(static_cast<size_t>(200 + (round * 977 + key * 131) % 6000), static_cast<char>('a' + key));
    return s;
}

inline bool Write(Engine::PrefsStore& store, int round, int key) {
    switch (KindOf(key)) {
        case Kind::Int: return store.SetInt(KeyName(key), IntValue(round, key));
        case Kind::Float: return store.SetFloat(KeyName(key), FloatValue(round, key));
        case Kind::String: return store.SetString(KeyName(key), StringValue(round, key));
    }
    return false;
}

/// True when the store holds exactly round's value for key.
inline bool Holds(const Engine::PrefsStore& store, int round, int key) {
    switch (KindOf(key)) {
        case Kind::Int: return store.GetInt(KeyName(key), -1) == IntValue(round, key);
        case Kind::Float: return store.GetFloat(KeyName(key), -1.0f) == FloatValue(round, key);
        case Kind::String: return store.GetString(KeyName(key), "") == StringValue(round, key);
    }
    return false;
}

}  // namespace WritePlan
