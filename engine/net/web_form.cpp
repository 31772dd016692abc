/*
 * Collects form parts in order and encodes them when asked, as URL-encoded text or as a multipart
 * body. One part with a file name switches the whole form to multipart. Data and Headers each work
 * out the format and boundary from the current parts, so they match only if no part is added
 * between the two calls.
 */
#include "engine/net/web_form.h"

#include <cctype>

namespace Engine::Net {

std::string EscapeFormText(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  // The unsigned type keeps isalnum defined and the table index below 16 for bytes above 127.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      // The high half comes first: '&' is 0x26 and becomes "%26".
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

void WebForm::AddField(std::string name, std::string value) {
  // The empty file name is what marks the part as text.
  parts_.push_back({std::move(name), std::move(value), {}, {}});
}

void WebForm::AddBinaryData(std::string name, std::string bytes, std::string fileName, std::string mimeType) {
  parts_.push_back({std::move(name), std::move(bytes), std::move(fileName), std::move(mimeType)});
}

bool WebForm::IsMultipart() const {
  for (const auto& p : parts_)
    if (!p.fileName.empty()) return true;
  return false;
}

std::string WebForm::Boundary() const {
  // A fixed boundary, lengthened until no part contains it.
  std::string boundary = "VelmoFormBoundary7d1f2c";
  // Each lap searches all parts again with the longer boundary; a value containing only the
  // initial text adds one "x".
  for (bool clash = true; clash;) {
    clash = false;
    for (const auto& p : parts_)
      if (p.value.find(boundary) != std::string::npos || p.name.find(boundary) != std::string::npos) clash = true;
    if (clash) boundary += "x";
  }
  return boundary;
}

std::string WebForm::Data() const {
  std::string out;
  if (!IsMultipart()) {
    for (const auto& p : parts_) {
      // A field contributes at least "=", so out is empty only before the first one.
      if (!out.empty()) out += '&';
      // Escaping both sides keeps separators in the data apart from real ones: "a b" with "1&2"
      // becomes "a+b=1%262".
      out += EscapeFormText(p.name) + "=" + EscapeFormText(p.value);
    }
    return out;
  }
  const std::string boundary = Boundary();
  for (const auto& p : parts_) {
    out += "--" + boundary + "\r\n";
    out += "Content-Disposition: form-data; name=\"" + p.name + "\"";
    if (!p.fileName.empty()) out += "; filename=\"" + p.fileName + "\"";
    out += "\r\n";
    out += "Content-Type: " + (p.fileName.empty() ? std::string("text/plain; charset=utf-8") : p.mimeType) + "\r\n\r\n";
    out += p.value + "\r\n";
  }
  // The two extra hyphens mark the end of the last part.
  out += "--" + boundary + "--\r\n";
  return out;
}

HeaderList WebForm::Headers() const {
  if (IsMultipart()) return {{"Content-Type", "multipart/form-data; boundary=" + Boundary()}};
  return {{"Content-Type", "application/x-www-form-urlencoded"}};
}

}  // namespace Engine::Net
