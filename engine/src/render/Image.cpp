/*
 * Decodes PNG and JPEG into tightly packed RGBA rows, and encodes such pixels as PNG. A file is
 * read whole and then takes the same path as data in memory: size limit, choice of decoder by
 * signature, check of the declared size, decoding, and adoptSurface, which converts and copies the
 * pixels. The two decoding entry points drop the old picture first, so a failed load leaves no
 * pixels and a size of zero. initWithRawData and initFilled check their input first and keep the
 * old picture when they refuse it.
 */
#include "engine/render/Image.h"

#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
// The initialiser of a local static runs once, even when several threads arrive together, so each
// entry point can call this freely.
void ensureImageLibrary() {
    static const bool ready = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)ready;
}

bool validSize(int width, int height) {
    return width > 0 && height > 0 && width <= Image::kMaxSide && height <= Image::kMaxSide;
}

// 64 MiB, which also fits the int length that SDL_RWFromConstMem takes.
constexpr size_t kMaxFileBytes = 64u << 20;

// Reads at most four bytes, most significant first: 0x01 0x02 gives 258. The caller must have
// checked that they exist.
uint32_t bigEndian(const unsigned char* p, int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | p[i];
    return value;
}

const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

using Decoder = SDL_Surface* (*)(SDL_RWops*);

// Only PNG and JPEG are decoded, each by its own decoder: the library's detection would hand other formats (whose
// sizes the check below does not read) to their decoders even behind a PNG or JPEG signature.
Decoder decoderFor(const unsigned char* data, size_t size) {
    if (size >= 8 && std::memcmp(data, kPngSignature, 8) == 0) return IMG_LoadPNG_RW;
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xD8) return IMG_LoadJPG_RW;
    return nullptr;
}

// True when the PNG's chunks all lie inside the bytes up to IEND. The picture library ignores short reads, so a
// chunk running past the end would have the decoder read stale bytes as further chunks, possibly forever.
bool pngChunksComplete(const unsigned char* data, size_t size) {
    // Chunks start after the 8-byte signature. The caller guarantees at least 24 bytes, and `pos`
    // advances only by lengths already checked, so `size - pos` cannot wrap. Each chunk needs 12
    // bytes besides its data: length, type and checksum.
    size_t pos = 8;
    while (size - pos >= 12) {
        const size_t length = bigEndian(data + pos, 4);
        // Compared with what is left instead of added to `pos`: with 30 bytes left, a chunk may
        // declare up to 18.
        if (length > size - pos - 12) return false;
        const bool end = std::memcmp(data + pos + 4, "IEND", 4) == 0;
        pos += 12 + length;
        if (end) return true;
    }
    return false;
}

// Reads the declared size from PNG and JPEG headers so a hostile header cannot make the decoder allocate gigabytes.
bool declaredSizeAcceptable(const unsigned char* data, size_t size) {
    if (size >= 8 && std::memcmp(data, kPngSignature, 8) == 0) {
        // Width and height sit at offsets 16 and 20, hence the 24 bytes. The cap at INT32_MAX
        // keeps a larger value from turning negative in the cast.
        return size >= 24 && pngChunksComplete(data, size) &&
               validSize(static_cast<int>(std::min<uint32_t>(bigEndian(data + 16, 4), INT32_MAX)),
                         static_cast<int>(std::min<uint32_t>(bigEndian(data + 20, 4), INT32_MAX)));
    }
    if (size >= 4 && data[0] == 0xFF && data[1] == 0xD8) {
        size_t pos = 2;
        // Steps from segment to segment after the start marker. Nine bytes cover the marker, the
        // length and a frame header up to its width, so the reads below stay inside the data.
        while (pos + 9 <= size && data[pos] == 0xFF) {
            const unsigned char marker = data[pos + 1];
            const size_t length = bigEndian(data + pos + 2, 2);
            // Frame headers use C0 to CF except C4, C8 and CC, which carry other things and hold
            // no picture size.
            const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame) {
                // JPEG stores the height before the width, so the later offset is passed first.
                return validSize(static_cast<int>(bigEndian(data + pos + 7, 2)),
                                 static_cast<int>(bigEndian(data + pos + 5, 2)));
            }
            // The length counts its own two bytes, so a smaller value is malformed. The marker's
            // two bytes come on top: a length of 16 moves `pos` by 18.
            if (length < 2) return false;
            pos += 2 + length;
        }
    }
    return true; // no frame header found: the decoder judges it
}

// Bytes written by an SDL stream, and where the stream's next write goes.
struct MemoryOut {
    std::vector<uint8_t> bytes;
    size_t position = 0;
};

MemoryOut& memoryOf(SDL_RWops* rw) {
    return *static_cast<MemoryOut*>(rw->hidden.unknown.data1);
}

// An SDL stream that writes into `out`; closing it frees only the stream.
SDL_RWops* memoryWriter(MemoryOut& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    // Only the address is stored, so `out` must outlive the stream.
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* self) -> Sint64 { return static_cast<Sint64>(memoryOf(self).bytes.size()); };
    rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        MemoryOut& m = memoryOf(self);
        const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? Sint64(m.position) : Sint64(m.bytes.size());
        // A target before the start is refused and the position stays as it was. A target past the
        // end is accepted; the next write grows the buffer.
        if (base + offset < 0) return -1;
        m.position = static_cast<size_t>(base + offset);
        return base + offset;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        MemoryOut& m = memoryOf(self);
        const size_t length = size * count;
        // Writing before the end overwrites in place. Growth covers just the missing part, and
        // resize fills any gap left by a seek with zeros.
        if (m.position + length > m.bytes.size()) m.bytes.resize(m.position + length);
        if (length) std::memcpy(m.bytes.data() + m.position, data, length);
        m.position += length;
        // SDL expects the number of objects written here, not the number of bytes.
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}
} // namespace

bool Image::initWithImageFile(const std::string& path) {
    ensureImageLibrary();
    // Cleared here too, because the early returns below never reach initWithImageData.
    m_pixels.clear();
    m_width = m_height = 0;
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    const Sint64 length = SDL_RWsize(rw);
    // SDL_RWsize reports a failure as a negative number, so this test catches that as well as an
    // empty file.
    if (length <= 0 || static_cast<uint64_t>(length) > kMaxFileBytes) {
        SDL_RWclose(rw);
        return false;
    }
    std::vector<unsigned char> bytes(static_cast<size_t>(length));
    const size_t read = SDL_RWread(rw, bytes.data(), 1, bytes.size());
    SDL_RWclose(rw);
    return read == bytes.size() && initWithImageData(bytes.data(), bytes.size());
}

bool Image::initWithImageData(const unsigned char* data, size_t size) {
    ensureImageLibrary();
    m_pixels.clear();
    m_width = m_height = 0;
    if (!data || size == 0 || size > kMaxFileBytes) return false;
    const Decoder decode = decoderFor(data, size);
    if (!decode || !declaredSizeAcceptable(data, size)) return false;
    // The stream reads from `data` without copying it, so the bytes must stay valid until decoding
    // is done.
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return false;
    SDL_Surface* surface = decode(rw);
    SDL_RWclose(rw);
    return adoptSurface(surface);
}

// Takes ownership: the surface is freed on every path once it is known not to be null. Null means
// that decoding failed.
bool Image::adoptSurface(void* handle) {
    auto* loaded = static_cast<SDL_Surface*>(handle);
    if (!loaded) return false;
    // Checked again on the real size, since a JPEG without a frame header in reach was passed on
    // to the decoder unmeasured.
    if (!validSize(loaded->w, loaded->h)) {
        logWarning("image of %dx%d refused", loaded->w, loaded->h);
        SDL_FreeSurface(loaded);
        return false;
    }
    // RGBA32 names the byte order in memory, so red comes first on any machine.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    m_width = rgba->w;
    m_height = rgba->h;
    m_pixels.resize(static_cast<size_t>(m_width) * m_height * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because the surface may pad its rows: three pixels take 12 bytes, while
    // the pitch can be larger.
    for (int y = 0; y < m_height; ++y) {
        std::memcpy(&m_pixels[static_cast<size_t>(y) * m_width * 4],
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(m_width) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

bool Image::initWithRawData(int width, int height, std::vector<uint8_t> rgba) {
    if (!validSize(width, height) || rgba.size() != static_cast<size_t>(width) * height * 4) return false;
    m_width = width;
    m_height = height;
    m_pixels = std::move(rgba);
    return true;
}

// The colour is packed as 0xRRGGBBAA: 0xFF000080 is stored as the bytes FF 00 00 80. Taking it
// apart with shifts keeps that order on any machine.
bool Image::initFilled(int width, int height, uint32_t rgba) {
    if (!validSize(width, height)) return false;
    m_width = width;
    m_height = height;
    m_pixels.resize(static_cast<size_t>(width) * height * 4);
    const uint8_t bytes[4] = {uint8_t(rgba >> 24), uint8_t(rgba >> 16), uint8_t(rgba >> 8), uint8_t(rgba)};
    for (size_t i = 0; i < m_pixels.size(); i += 4)
        std::memcpy(&m_pixels[i], bytes, 4);
    return true;
}

bool Image::saveToFile(const std::string& path) const {
    ensureImageLibrary();
    if (isEmpty()) return false;
    // The surface borrows the pixels and does not free them; the cast is needed only because SDL
    // takes a non-const pointer.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(m_pixels.data()), m_width, m_height,
                                                              32, m_width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    // Encoded in memory first: the picture library does not check its writes, so a full disk would cut the file.
    MemoryOut png;
    SDL_RWops* out = memoryWriter(png);
    // The last argument makes the encoder close the stream, so it is not closed here. The encoded
    // bytes stay in `png`.
    const bool encoded = out && IMG_SavePNG_RW(surface, out, 1) == 0;
    SDL_FreeSurface(surface);
    std::string error;
    if (encoded && AtomicFile::write(path, png.bytes.data(), png.bytes.size(), &error)) return true;
    logWarning("image: %s", encoded ? error.c_str() : "cannot encode PNG");
    return false;
}

// Packs the pixel in the same order as initFilled. Outside the picture the result is 0, which a
// fully transparent black pixel also gives.
uint32_t Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    const uint8_t* p = &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4];
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

} // namespace engine
