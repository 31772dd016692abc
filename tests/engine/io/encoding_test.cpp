/*
 * Checks four byte and text helpers against fixed vectors and round trips: Base64, raw deflate,
 * MD5 and the replacement of non-ASCII characters. The tests share no state. Base64 or deflate
 * input that cannot be decoded has to raise a DecodeError rather than give a partial result.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/io/ascii.h"
#include "engine/io/base64.h"
#include "engine/io/deflate.h"
#include "engine/io/md5.h"

namespace {

using Engine::DecodeError;
namespace Base64 = Engine::Base64;
namespace Deflate = Engine::Deflate;

std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(Base64, StandardVectorsRoundTrip) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(Base64::Encode(std::string_view(plain)), encoded);
    EXPECT_EQ(Text(Base64::Decode(encoded)), plain);
  }
  // The 24 bits of FB FF BF split into 62, 63, 62, 63, so this reaches the two signs of the
  // alphabet that the words above do not use.
  EXPECT_EQ(Base64::Encode(std::vector<uint8_t>{0xFB, 0xFF, 0xBF}), "+/+/");
  EXPECT_EQ(Text(Base64::Decode("Zm9v\r\nYmFy ")), "foobar");
}

TEST(Base64, MalformedTextIsRejected) {
  // Padding that is missing, misplaced or followed by more text, a foreign sign, and the - and _
  // of the URL alphabet.
  for (const char* bad : {"Zg=", "Zm9", "Z===", "=Zg=", "Zg==Zg==", "Zg=a", "Zm9v!", "Zm-v", "Zm_v"}) {
    EXPECT_THROW(Base64::Decode(bad), DecodeError) << bad;
  }
}

TEST(Deflate, RawStreamsRoundTripWithoutAHeader) {
  std::mt19937 rng(42);
  std::vector<uint8_t> data(300000);
  // Every seventh byte is random and the others change once per 1000 positions, so the data
  // shrinks but is not trivial; the fixed seed keeps runs equal.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i % 7 == 0 ? rng() : i / 1000);
  const auto compressed = Deflate::Compress(data);
  ASSERT_FALSE(compressed.empty());
  EXPECT_NE(compressed[0], 0x78);  // no zlib header
  EXPECT_LT(compressed.size(), data.size());
  EXPECT_EQ(Deflate::Inflate(compressed), data);

  // Written by another raw-deflate encoder: a step list, and the empty text.
  EXPECT_EQ(Text(Deflate::Inflate(std::vector<uint8_t>{0x73, 0xd4, 0x31, 0xd0, 0x31, 0xd4, 0x31, 0xb2, 0x76, 0xd2, 0x31, 0x06, 0x00})),
            "A,0,1,2;B,3");
  EXPECT_TRUE(Deflate::Inflate(std::vector<uint8_t>{0x03, 0x00}).empty());
  // 03 00 is one final block with fixed codes that holds nothing but the end mark.
  EXPECT_EQ(Deflate::Compress(std::string_view()), (std::vector<uint8_t>{0x03, 0x00}));
}

TEST(Deflate, TheSizeCapAndBadDataFailCleanly) {
  const std::vector<uint8_t> thousand(1000, 'x');
  const auto compressed = Deflate::Compress(thousand);
  EXPECT_EQ(Deflate::Inflate(compressed, 1000).size(), 1000u);
  // The cap is inclusive: 1000 bytes fit into 1000 but not into 999.
  EXPECT_THROW(Deflate::Inflate(compressed, 999), DecodeError);

  // A small input that would expand a thousandfold stops at the cap.
  const auto bomb = Deflate::Compress(std::vector<uint8_t>(size_t{16} << 20, 0));
  EXPECT_LT(bomb.size(), size_t{32} << 10);
  EXPECT_THROW(Deflate::Inflate(bomb, size_t{1} << 20), DecodeError);

  auto truncated = compressed;
  // Half a stream lacks its end mark, so it must fail instead of returning the bytes found so far.
  truncated.resize(truncated.size() / 2);
  EXPECT_THROW(Deflate::Inflate(truncated), DecodeError);
  // The low three bits of FF announce a final block of type 3, which deflate reserves.
  EXPECT_THROW(Deflate::Inflate(std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}), DecodeError);
  EXPECT_THROW(Deflate::Inflate(std::vector<uint8_t>{}), DecodeError);
  // A zlib-wrapped stream is not raw deflate.
  EXPECT_THROW(Deflate::Inflate(std::vector<uint8_t>{0x78, 0x9c, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}), DecodeError);
}

TEST(Md5, KnownVectors) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
  };
  for (const auto& [text, digest] : cases) EXPECT_EQ(Engine::Md5Hex(std::string_view(text)), digest) << text;
}

TEST(Ascii, NonAsciiCharactersBecomeOneQuestionMarkEach) {
  // The sequences are two, three and four bytes long, yet each yields a single question mark.
  EXPECT_EQ(Engine::ToAsciiReplacing("caf\xC3\xA9 \xE2\x98\x95 \xF0\x9F\x98\x80 ok"), "caf? ? ? ok");
  // The literal is split because b is a hex digit and would otherwise join the \xFF escape.
  EXPECT_EQ(Engine::ToAsciiReplacing("a\xFF" "b"), "a?b");
  EXPECT_EQ(Engine::ToAsciiReplacing("{\"k\":\"v\"}"), "{\"k\":\"v\"}");
}

}  // namespace
