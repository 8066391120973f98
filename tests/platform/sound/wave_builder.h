// Wave images built chunk by chunk, so a test can make exactly the form, or the fault, it needs.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace win::sound::testing {

using Bytes = std::vector<std::uint8_t>;

inline void AppendLe(Bytes& bytes, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

inline void AppendTag(Bytes& bytes, std::string_view tag) {
    bytes.insert(bytes.end(), tag.begin(), tag.end());
}

struct FmtFields {
    std::uint16_t formatTag = 1;
    std::uint16_t channels = 1;
    std::uint32_t framesPerSecond = 22050;
    std::uint16_t bitsPerSample = 16;
};

// A `fmt ` body whose derived fields (block align, bytes per second) agree with the others.
inline Bytes FmtBody(const FmtFields& fields) {
    const std::uint32_t blockAlign = std::uint32_t{fields.channels} * fields.bitsPerSample / 8;
    Bytes body;
    AppendLe(body, fields.formatTag, 2);
    AppendLe(body, fields.channels, 2);
    AppendLe(body, fields.framesPerSecond, 4);
    AppendLe(body, fields.framesPerSecond * blockAlign, 4);
    AppendLe(body, blockAlign, 2);
    AppendLe(body, fields.bitsPerSample, 2);
    return body;
}

// A chunk with the size field given, or the body's size, and the pad byte after an odd body.
inline Bytes Chunk(std::string_view id, const Bytes& body, std::int64_t sizeField = -1) {
    Bytes chunk;
    AppendTag(chunk, id);
    AppendLe(chunk,
             sizeField < 0 ? static_cast<std::uint32_t>(body.size())
                           : static_cast<std::uint32_t>(sizeField),
             4);
    chunk.insert(chunk.end(), body.begin(), body.end());
    if (body.size() % 2 == 1) {
        chunk.push_back(0);
    }
    return chunk;
}

// A RIFF/WAVE form of the chunks, its size field counting them exactly.
inline Bytes Riff(std::initializer_list<Bytes> chunks) {
    Bytes form;
    AppendTag(form, "WAVE");
    for (const Bytes& chunk : chunks) {
        form.insert(form.end(), chunk.begin(), chunk.end());
    }
    Bytes image;
    AppendTag(image, "RIFF");
    AppendLe(image, static_cast<std::uint32_t>(form.size()), 4);
    image.insert(image.end(), form.begin(), form.end());
    return image;
}

inline Bytes PcmWave(const FmtFields& fields, const Bytes& samples) {
    return Riff({Chunk("fmt ", FmtBody(fields)), Chunk("data", samples)});
}

// Samples that differ from frame to frame, so a lost, repeated or reordered block shows.
inline Bytes CountingSamples(std::size_t count) {
    Bytes samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        samples[i] = static_cast<std::uint8_t>((i * 7 + i / 251) & 0xFF);
    }
    return samples;
}

}  // namespace win::sound::testing
