#pragma once
// The hostile-input entry points: each takes any bytes and must return without a
// crash, a leak, undefined behaviour or a hang. The libFuzzer targets (targets/,
// built with -DWY_FUZZ=ON) and the corpus test of every build call the same ones.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Fuzz {

using Entry = void (*)(const uint8_t* data, size_t size);

/// A headless script, as --script reads it.
void Scenario(const uint8_t* data, size_t size);
/// A content file named self.json in an otherwise empty content folder, checked as --check-content does.
void Content(const uint8_t* data, size_t size);
/// A skin's stored record, read back and written again.
void SkinRecord(const uint8_t* data, size_t size);
/// A prefs store file opened as found on disk (damaged or not), read and written.
void Prefs(const uint8_t* data, size_t size);
/// A WAV file image.
void Wav(const uint8_t* data, size_t size);
/// A behaviour-tree file loaded with the bots' tasks.
void Tree(const uint8_t* data, size_t size);
/// A trace, as --report-from reads it, reported as JSON and as HTML.
void ReportFrom(const uint8_t* data, size_t size);
/// Two traces (the bytes before and after the first NUL), compared as --expect-trace does;
/// what it says of them is text the trace can hold.
void ExpectTrace(const uint8_t* data, size_t size);
/// An edit of the first match's content (its arena, items, cars and zombies),
/// {"Type": {"_setting": value, ...}, ...} set on every component or asset of that type:
/// when the content check accepts the edited files, the game plays a few seconds of them
/// on the autopilot.
void ContentPlay(const uint8_t* data, size_t size);

/// The entry of a target name ("scenario", "content", ...); nullptr for another name.
Entry ByName(std::string_view target);

}  // namespace Fuzz
