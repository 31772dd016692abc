/*
 * Checks the two encodings of a form: URL-encoded text while it holds plain fields, and multipart
 * once binary data is added.
 */
#include "engine/net/web_form.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine::Net;

TEST(WebFormTest, TextFieldsAreUrlEncoded) {
  WebForm form;
  form.AddField("name", "Zoé & co");
  form.AddField("a+b", "1=2");
  EXPECT_FALSE(form.IsMultipart());
  // A space becomes +, so a real + must become %2B to survive decoding. The é is encoded as its
  // two UTF-8 bytes, C3 and A9.
  EXPECT_EQ(form.Data(), "name=Zo%C3%A9+%26+co&a%2Bb=1%3D2");
  EXPECT_EQ(form.Headers(), (HeaderList{{"Content-Type", "application/x-www-form-urlencoded"}}));
}

TEST(WebFormTest, BinaryDataMakesItMultipartWithABoundaryNoPartContains) {
  WebForm form;
  form.AddField("message", "hello");
  // The content deliberately contains the usual boundary text, which would otherwise end the part
  // too early.
  form.AddBinaryData("file", "--VelmoFormBoundary7d1f2c--", "shot.jpg", "image/jpeg");
  ASSERT_TRUE(form.IsMultipart());
  const std::string type = *FindHeader(form.Headers(), "content-type");
  ASSERT_TRUE(type.starts_with("multipart/form-data; boundary="));
  const std::string boundary = type.substr(std::string("multipart/form-data; boundary=").size());
  // The extra x makes the boundary differ from the text inside the file part.
  EXPECT_EQ(boundary, "VelmoFormBoundary7d1f2cx");
  const std::string data = form.Data();
  EXPECT_NE(data.find("Content-Disposition: form-data; name=\"file\"; filename=\"shot.jpg\"\r\n"
                      "Content-Type: image/jpeg\r\n\r\n--VelmoFormBoundary7d1f2c--\r\n"),
            std::string::npos);
  EXPECT_TRUE(data.ends_with("--" + boundary + "--\r\n"));
}

}  // namespace
