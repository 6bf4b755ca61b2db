/*
 * Turns RIFF WAVE bytes into 16-bit clips and clips back into bytes. Read loads the whole file
 * into memory and hands it to Parse, which walks the chunks, notes the sample layout from 'fmt '
 * and returns at the first 'data' chunk. Write sends out what Encode builds: a 44-byte header and
 * then the samples. Integers are taken apart and put together byte by byte, lowest byte first, so
 * the result does not depend on the machine's byte order.
 */
#include "engine/audio/WavFile.h"

#include "engine/log/Log.h"

#include <cmath>

#include <cstring>
#include <fstream>
#include <sstream>

namespace Engine {

namespace {

// The bytes 44 AC 00 00 (hex) give 44100. Each char goes through uint8_t first, since a signed
// char of 0x80 or more would otherwise fill the upper bits with ones. There is no bounds check
// here: the caller must know that four bytes follow `at`.
uint32_t U32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t U16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}
void Put32(std::string& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Put16(std::string& b, uint16_t v) {
    b.push_back(static_cast<char>(v & 0xff));
    b.push_back(static_cast<char>(v >> 8));
}

constexpr uint16_t FORMAT_PCM = 1;
constexpr uint16_t FORMAT_FLOAT = 3;
constexpr uint16_t FORMAT_EXTENSIBLE = 0xfffe;

}  // namespace

std::shared_ptr<AudioClip> WavFile::Parse(const std::string& b, const std::string& name, std::string& error,
                                          const std::string& where) {
    // Sets the error and gives back a null clip, so that each failing check can leave Parse in one
    // statement.
    auto fail = [&](const std::string& what) -> std::shared_ptr<AudioClip> {
        error = (where.empty() ? name : where) + ": " + what;
        return nullptr;
    };
    // The length is tested first, so both compares stay inside the data. The size field at byte 4
    // is not used; the limits below come from the real length of the bytes.
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
        return fail("not a RIFF WAVE file (expected 'RIFF' .... 'WAVE' at the start)");
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    bool haveFmt = false;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        std::string id = b.substr(at, 4);
        uint32_t size = U32(b, at + 4);
        size_t body = at + 8;
        // Must come before the chunk's contents are read, because the sample loops below trust
        // `size`.
        if (body + size > b.size()) return fail("chunk '" + id + "' at byte " + std::to_string(at) + " runs past the end of the file");
        if (id == "fmt ") {
            if (size < 16) return fail("the 'fmt ' chunk is " + std::to_string(size) + " bytes, expected at least 16");
            format = U16(b, body);
            channels = U16(b, body + 2);
            rate = U32(b, body + 4);
            bits = U16(b, body + 14);
            // The extensible form keeps the actual format code in the first two bytes of its
            // sub-format field, 24 bytes into the chunk, so at least 26 bytes are needed to read
            // it.
            if (format == FORMAT_EXTENSIBLE && size >= 26) format = U16(b, body + 24);
            haveFmt = true;
        } else if (id == "data") {
            if (!haveFmt) return fail("the 'data' chunk comes before any 'fmt ' chunk");
            if (channels != 1 && channels != 2) return fail(std::to_string(channels) + " channels, expected 1 or 2");
            if (rate == 0 || rate > 384000) return fail("sample rate " + std::to_string(rate) + " Hz is out of range");
            std::vector<int16_t> pcm;
            if (format == FORMAT_PCM && bits == 16) {
                pcm.resize(size / 2);
                for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<int16_t>(U16(b, body + 2 * i));
            } else if (format == FORMAT_PCM && bits == 8) {
                pcm.resize(size);
                // 8-bit samples are unsigned with silence at 128, so 0 becomes -32768, 128 becomes
                // 0 and 255 becomes 32512.
                for (size_t i = 0; i < pcm.size(); ++i)
                    pcm[i] = static_cast<int16_t>((static_cast<int>(static_cast<uint8_t>(b[body + i])) - 128) * 256);
            } else if (format == FORMAT_FLOAT && bits == 32) {
                pcm.resize(size / 4);
                size_t notNumbers = 0;
                for (size_t i = 0; i < pcm.size(); ++i) {
                    uint32_t raw = U32(b, body + 4 * i);
                    float f;
                    // Copies the bit pattern into the float; a cast would convert the integer's
                    // value instead.
                    std::memcpy(&f, &raw, 4);
                    if (!std::isfinite(f)) {  // NaN or infinity: silence (converting it to an integer is undefined)
                        f = 0;
                        ++notNumbers;
                    }
                    // Clamped before the conversion, as a float outside the range of int16_t has
                    // no defined result. After it 1 gives 32767, -1 gives -32767 and 0.5 gives
                    // 16383.
                    f = f < -1 ? -1 : (f > 1 ? 1 : f);
                    pcm[i] = static_cast<int16_t>(f * 32767.0f);
                }
                if (notNumbers)
                    Log::Warning("WavFile", (where.empty() ? name : where) + ": " + std::to_string(notNumbers) +
                                                " samples are not finite numbers; they play as silence");
            } else {
                return fail("sample format " + std::to_string(format) + " with " + std::to_string(bits) +
                            " bits is not supported (expected 16-bit PCM, 8-bit PCM or 32-bit float)");
            }
            // Drops an incomplete last frame: 7 samples in stereo become 6. The channel check
            // above also keeps this from dividing by zero.
            pcm.resize(pcm.size() - pcm.size() % channels);
            return std::make_shared<AudioClip>(name, static_cast<int>(rate), channels, std::move(pcm));
        }
        // Also steps over chunks of other kinds. With a body at byte 20 and a size of 5, the next
        // chunk starts at 26.
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    return fail(haveFmt ? "no 'data' chunk" : "no 'fmt ' chunk");
}

std::shared_ptr<AudioClip> WavFile::Read(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot open the file";
        return nullptr;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), file.stem().string(), error, file.string());
}

std::string WavFile::Encode(const AudioClip& clip) {
    const auto& s = clip.Samples();
    uint32_t dataBytes = static_cast<uint32_t>(s.size() * 2);
    std::string b;
    b.reserve(44 + dataBytes);
    b += "RIFF";
    // Counts the bytes after this field: 4 for "WAVE", 24 for the 'fmt ' chunk, 8 for the 'data'
    // header, then the samples.
    Put32(b, 36 + dataBytes);
    b += "WAVEfmt ";
    Put32(b, 16);
    Put16(b, FORMAT_PCM);
    Put16(b, static_cast<uint16_t>(clip.Channels()));
    Put32(b, static_cast<uint32_t>(clip.SampleRate()));
    // Bytes per second, followed by bytes per frame: 44100 Hz stereo gives 176400 and 4.
    Put32(b, static_cast<uint32_t>(clip.SampleRate() * clip.Channels() * 2));
    Put16(b, static_cast<uint16_t>(clip.Channels() * 2));
    Put16(b, 16);
    b += "data";
    Put32(b, dataBytes);
    for (int16_t v : s) Put16(b, static_cast<uint16_t>(v));
    return b;
}

bool WavFile::Write(const std::filesystem::path& file, const AudioClip& clip, std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    std::string bytes = Encode(clip);
    if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        error = file.string() + ": cannot write the file";
        return false;
    }
    return true;
}

}  // namespace Engine
