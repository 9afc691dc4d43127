#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// A decoded picture in memory: tightly packed 8-bit RGBA rows with straight (not premultiplied) alpha.
class Image {
public:
    /// Largest width or height accepted from outside data; anything bigger is treated as hostile.
    static constexpr int kMaxSide = 8192;

    /// Creates an empty image (0 x 0).
    Image() = default;

    /// Decodes a PNG or JPEG file; returns false and leaves the image empty when the file is missing or undecodable.
    bool initWithImageFile(const std::string& path);
    /// Decodes PNG or JPEG bytes (for example a download); returns false and leaves the image empty on bad input.
    bool initWithImageData(const unsigned char* data, size_t size);
    /// Adopts raw RGBA pixels of the given size; returns false when the sizes do not match.
    bool initWithRawData(int width, int height, std::vector<uint8_t> rgba);
    /// Allocates a width x height image filled with `rgba` (packed 0xRRGGBBAA); returns false for bad sizes.
    bool initFilled(int width, int height, uint32_t rgba);

    /// Writes the image as a PNG file; returns false when it is empty or the file cannot be written.
    bool saveToFile(const std::string& path) const;

    /// Returns the width in pixels.
    int getWidth() const { return m_width; }
    /// Returns the height in pixels.
    int getHeight() const { return m_height; }
    /// Returns true when the image holds no pixels.
    bool isEmpty() const { return m_pixels.empty(); }
    /// Returns the RGBA bytes, row after row.
    const uint8_t* getData() const { return m_pixels.data(); }
    /// Returns the RGBA bytes for writing, row after row.
    uint8_t* getMutableData() { return m_pixels.data(); }
    /// Returns the size of the pixel data in bytes.
    size_t getDataLength() const { return m_pixels.size(); }
    /// Returns the pixel at (x, y) packed as 0xRRGGBBAA, or 0 outside the image.
    uint32_t getPixel(int x, int y) const;

private:
    bool adoptSurface(void* surface);

    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_pixels;
};

} // namespace engine
