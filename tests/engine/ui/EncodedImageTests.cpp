/*
 * Feeds hand-built PNG and JPEG headers to a texture and checks that the size is read while the
 * pixels stay empty.
 */
#include <gtest/gtest.h>

#include "engine/ui/Assets.h"

using Engine::Texture;

namespace {

TEST(EncodedImageTest, SizeComesFromTheHeaderAndPixelsStayUndecoded) {
    // The explicit length 24 keeps the embedded zero bytes; the size fields 0x0140 and 0x00f0 give
    // 320 and 240.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x01\x40\0\0\0\xf0", 24);
    png += std::string(100, '\0');
    const auto fromPng = Texture::FromEncodedImage("a.png", png);
    EXPECT_EQ(std::pair(fromPng->Width(), fromPng->Height()), std::pair(320, 240));
    EXPECT_EQ(fromPng->EncodedBytes(), 124);
    EXPECT_TRUE(fromPng->GetPixels().empty());
    fromPng->SetPixel(1, 1, {1, 2, 3, 4});
    EXPECT_EQ(fromPng->GetPixel(1, 1).a, 0);

    // SOI, an APP0 segment of 16 bytes, then a baseline frame of 480 × 640 (height first).
    std::string jpeg("\xff\xd8\xff\xe0\0\x10", 6);
    jpeg += std::string(14, '\0');
    jpeg += std::string("\xff\xc0\0\x11\x08\x01\xe0\x02\x80", 9);
    const auto fromJpeg = Texture::FromEncodedImage("a.jpg", jpeg);
    EXPECT_EQ(std::pair(fromJpeg->Width(), fromJpeg->Height()), std::pair(640, 480));

    // Empty data, another format, a segment length below its own two bytes, and a PNG cut before
    // its height yield 0 × 0.
    for (const std::string& bad : {std::string(), std::string("GIF89a"), std::string("\xff\xd8\xff\xe0\0\x01", 6), png.substr(0, 20)}) {
        const auto texture = Texture::FromEncodedImage("bad", bad);
        EXPECT_EQ(std::pair(texture->Width(), texture->Height()), std::pair(0, 0));
    }
}

}  // namespace
