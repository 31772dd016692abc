#pragma once
// A form to post: URL-encoded while it holds only text fields, multipart as soon as it holds
// binary data. It gives its encoded bytes and the headers that go with them (its content type).
#include <string>
#include <vector>

#include "engine/net/http_types.h"

namespace Engine::Net {

class WebForm {
 public:
  void AddField(std::string name, std::string value);
  void AddBinaryData(std::string name, std::string bytes, std::string fileName = "file.dat",
                     std::string mimeType = "application/octet-stream");

  bool IsMultipart() const;
  // "name=value&..." with '+' for spaces and %XX escapes, or the multipart body.
  std::string Data() const;
  // "Content-Type": "application/x-www-form-urlencoded", or "multipart/form-data; boundary=...".
  HeaderList Headers() const;

 private:
  struct Part {
    std::string name;
    std::string value;
    std::string fileName;  // empty for a text field
    std::string mimeType;
  };
  std::string Boundary() const;
  std::vector<Part> parts_;
};

// Escapes text for a URL-encoded form: letters, digits and "-_.~" stay, a space becomes '+',
// every other byte %XX (upper-case hex).
std::string EscapeFormText(std::string_view text);

}  // namespace Engine::Net
