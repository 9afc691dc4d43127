/*
 * Checks that Image decodes PNG and JPEG input to the expected pixels, refuses damaged or
 * unsupported input and reports a save that fails. Tests build an image in memory or a byte
 * sequence by hand, pass it through a file in the temp directory or straight to initWithImageData,
 * and compare single pixels packed as 0xRRGGBBAA. A refused byte sequence must return false and
 * leave the image empty.
 */
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using engine::Image;

namespace {
std::string tempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("lexavo_image_" + name)).string();
}

// Binary mode and istreambuf_iterator, which does not skip whitespace, keep the bytes exactly as
// they are in the file. A file that cannot be opened gives an empty vector.
std::vector<unsigned char> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Turns two hex digits at a time into one byte: "8950" gives 0x89, 0x50. An odd last digit is
// dropped.
std::vector<unsigned char> fromHex(const std::string& hex) {
    std::vector<unsigned char> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

Image checkerboard() {
    Image image;
    image.initFilled(4, 3, 0xFF0000FF);
    uint8_t* p = image.getMutableData();
    // Row 1, column 2 of a 4-wide image is pixel 6, so its four bytes start at offset 24; blue, at
    // 26, is already 0.
    p[(1 * 4 + 2) * 4 + 0] = 0; // pixel (2,1) becomes transparent green
    p[(1 * 4 + 2) * 4 + 1] = 255;
    p[(1 * 4 + 2) * 4 + 3] = 0;
    return image;
}
} // namespace

TEST(Image, SavedPngDecodesToTheSamePixelsFromFileAndBytes) {
    const Image original = checkerboard();
    const std::string path = tempPath("roundtrip.png");
    ASSERT_TRUE(original.saveToFile(path));

    Image fromFile, fromBytes;
    ASSERT_TRUE(fromFile.initWithImageFile(path));
    const auto bytes = readBytes(path);
    ASSERT_TRUE(fromBytes.initWithImageData(bytes.data(), bytes.size()));
    for (const Image* decoded : {&fromFile, &fromBytes}) {
        ASSERT_EQ(decoded->getWidth(), 4);
        ASSERT_EQ(decoded->getHeight(), 3);
        EXPECT_EQ(decoded->getPixel(0, 0), 0xFF0000FFu);
        // The green must survive under zero alpha, so neither saving nor decoding may multiply
        // colour by alpha.
        EXPECT_EQ(decoded->getPixel(2, 1), 0x00FF0000u);
    }
    std::filesystem::remove(path);
}

TEST(Image, DecodesJpegBytes) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 255, 255));
    const std::string path = tempPath("blue.jpg");
    ASSERT_EQ(IMG_SaveJPG(surface, path.c_str(), 90), 0);
    SDL_FreeSurface(surface);

    const auto bytes = readBytes(path);
    Image image;
    ASSERT_TRUE(image.initWithImageData(bytes.data(), bytes.size()));
    EXPECT_EQ(image.getWidth(), 16);
    // JPEG is lossy, so the test allows a range around pure blue instead of one exact value.
    const uint32_t pixel = image.getPixel(8, 4);
    EXPECT_LT(pixel >> 24, 16u);          // red
    EXPECT_GT((pixel >> 8) & 0xFF, 230u); // blue
    std::filesystem::remove(path);
}

TEST(Image, RejectsMissingBrokenAndHostileInput) {
    const Image original = checkerboard();
    const std::string path = tempPath("valid.png");
    ASSERT_TRUE(original.saveToFile(path));
    const auto valid = readBytes(path);
    std::filesystem::remove(path);

    std::vector<unsigned char> truncated(valid.begin(), valid.begin() + valid.size() / 2);
    std::vector<unsigned char> huge = valid; // IHDR claiming 100000 x 100000
    // Width sits at bytes 16 to 19 and height at 20 to 23, high byte first: 0x000186A0 is 100000.
    // At four bytes a pixel the picture would take 40 GB.
    huge[16] = 0, huge[17] = 0x01, huge[18] = 0x86, huge[19] = 0xA0;
    huge[20] = 0, huge[21] = 0x01, huge[22] = 0x86, huge[23] = 0xA0;
    const std::string text = "<html>not found</html>";
    const std::string svg = "<svgHDRBN`\x82";
    const std::string svgBehindJpeg = "\xFF\xD8\xFF\xE0\xFF<svg\x10J";
    // A 54-byte bitmap header claiming 30000 x 30000 at 32 bits: other formats must not reach a decoder.
    std::vector<unsigned char> bitmap = {'B', 'M', 54, 0,    0,    0, 0, 0,    0,    0, 54, 0, 0, 0,  40,
                                         0,   0,   0,  0x30, 0x75, 0, 0, 0x30, 0x75, 0, 0,  1, 0, 32, 0};
    // The 30 bytes listed are padded with zeros to the full 54-byte header; no pixel data follows.
    bitmap.resize(54, 0);
    // A palette PNG cut off inside a transparency chunk header: the decoder once looped on stale bytes.
    const auto cutInChunk = fromHex("89504e470d0a1a0a0000000d49484452000000dc000000180803000000a6fd63110000005d504c5445"
                                    "47704c000000000000000000000000000000000000000000000000000000fffffffafafa000000fe"
                                    "fefe000000000000d4d4d4cacaca000000f7f7f7ffffff000000ececec979797efefefe2e2e28585"
                                    "85878787ededededededffffff2a43f4890092001e74524e53");
    const std::vector<std::vector<unsigned char>> cases = {truncated,
                                                           huge,
                                                           cutInChunk,
                                                           {text.begin(), text.end()},
                                                           {svg.begin(), svg.end()},
                                                           {svgBehindJpeg.begin(), svgBehindJpeg.end()},
                                                           bitmap,
                                                           {0xFF, 0xD8, 0xFF},
                                                           {}};
    // The last case is empty, so data() may be null with a size of 0, and that must fail like the
    // others.
    for (const auto& bytes : cases) {
        Image image;
        EXPECT_FALSE(image.initWithImageData(bytes.data(), bytes.size())) << bytes.size() << " bytes";
        EXPECT_TRUE(image.isEmpty());
    }
    Image missing;
    EXPECT_FALSE(missing.initWithImageFile(tempPath("does-not-exist.png")));
    EXPECT_FALSE(Image().saveToFile(tempPath("empty.png")));
}

TEST(Image, ASaveThatCannotBeWrittenFailsAndKeepsTheOldFile) {
    Image red;
    ASSERT_TRUE(red.initFilled(64, 64, 0xFF0000FFu));
    // On Linux this device can be opened for writing but refuses the data with a "no space left"
    // error, so the failure shows only once bytes are written out.
    EXPECT_FALSE(red.saveToFile("/dev/full")) << "a full device refuses the bytes";
    const std::string path = tempPath("kept.png");
    ASSERT_TRUE(red.saveToFile(path));
    Image blue;
    ASSERT_TRUE(blue.initFilled(64, 64, 0x0000FFFFu));
    // The path uses the saved PNG as if it were a directory, so no file can be created there.
    // Reading the PNG back must still give red, not blue.
    EXPECT_FALSE(blue.saveToFile(path + "/inside-a-file.png"));
    Image back;
    ASSERT_TRUE(back.initWithImageFile(path));
    EXPECT_EQ(back.getPixel(1, 1), 0xFF0000FFu);
}
