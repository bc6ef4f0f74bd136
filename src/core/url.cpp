/*
 * Parses and rebuilds absolute URLs: uriparser only validates the text and converts file paths,
 * while the parts are split by hand into scheme, authority, lower-cased host, path, query and
 * fragment. The editing methods copy the Url, change a part and call `assemble`, which writes the
 * text anew from the parts. `port`, `queryItems` and `filePath` work from the stored parts or text
 * each time they are called.
 */
#include "core/url.h"

#include <uriparser/Uri.h>

#include <vector>

#include "core/text.h"

namespace vellora {
namespace {

bool isValidAbsolute(const std::string& text) {
  UriUriA uri;
  const char* errorPos = nullptr;
  if (uriParseSingleUriExA(&uri, text.data(), text.data() + text.size(), &errorPos) !=
      URI_SUCCESS) {
    return false;
  }
  // A relative reference also parses successfully, so a missing or empty scheme is what rejects it
  // here.
  const bool hasScheme = uri.scheme.first != nullptr && uri.scheme.afterLast != uri.scheme.first;
  uriFreeUriMembersA(&uri);
  return hasScheme;
}

std::string hostOfAuthority(std::string_view authority) {
  // Everything up to the last "@" is user information and is dropped.
  if (auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  std::string_view host = authority;
  if (!host.empty() && host.front() == '[') {
    // A bracketed IPv6 host keeps its brackets and loses any port after them: "[::1]:8080" gives
    // "[::1]".
    host = host.substr(0, host.find(']') + 1);
  } else if (auto colon = host.rfind(':'); colon != std::string_view::npos) {
    // Otherwise the text after the last colon is the port, so "Example.com:80" becomes
    // "example.com".
    host = host.substr(0, colon);
  }
  return asciiLowered(host);
}

std::string percentDecoded(std::string_view text) {
  std::string buffer(text);
  // The in-place unescape works on a C string and returns the new end, which then gives the copy
  // its length.
  buffer.push_back('\0');
  // URI_FALSE leaves "+" as a plus rather than turning it into a space.
  const char* end = uriUnescapeInPlaceExA(buffer.data(), URI_FALSE, URI_BR_DONT_TOUCH);
  return std::string(static_cast<const char*>(buffer.data()), end);
}

}  // namespace

std::optional<Url> Url::parse(std::string_view input) {
  std::string text(input);
  if (!isValidAbsolute(text)) return std::nullopt;

  // A valid URI splits by the grammar of RFC 3986, appendix B.
  Url url;
  std::string_view rest = text;
  // The first colon ends the scheme, because validation has already ensured a non-empty scheme
  // comes first.
  const auto colon = rest.find(':');
  url.scheme_ = std::string(rest.substr(0, colon));
  rest.remove_prefix(colon + 1);
  // The fragment is cut off before the query, so a "?" inside the fragment stays in it: "a:/p#x?y"
  // has fragment "x?y" and no query.
  if (auto hash = rest.find('#'); hash != std::string_view::npos) {
    url.fragment_ = std::string(rest.substr(hash + 1));
    rest = rest.substr(0, hash);
  }
  if (auto question = rest.find('?'); question != std::string_view::npos) {
    url.query_ = std::string(rest.substr(question + 1));
    rest = rest.substr(0, question);
  }
  // Only "//" opens an authority; "mailto:a@b" keeps "a@b" as its path and has no host.
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    const auto slash = rest.find('/');
    url.authority_ = std::string(rest.substr(0, slash));
    url.host_ = hostOfAuthority(*url.authority_);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
  }
  url.path_ = std::string(rest);
  url.text_ = std::move(text);
  return url;
}

Url Url::fromPath(const std::filesystem::path& path) {
  const std::string absolute = std::filesystem::absolute(path).lexically_normal().string();
  std::vector<char> buffer(7 + 3 * absolute.size() + 1);
  uriUnixFilenameToUriStringA(absolute.c_str(), buffer.data());
  return *parse(buffer.data());
}

std::optional<std::filesystem::path> Url::filePath() const {
  if (scheme_ != "file") return std::nullopt;
  std::vector<char> buffer(text_.size() + 1);
  if (uriUriStringToUnixFilenameA(text_.c_str(), buffer.data()) != URI_SUCCESS) return std::nullopt;
  return std::filesystem::path(buffer.data());
}

std::optional<std::string> Url::port() const {
  if (!authority_) return std::nullopt;
  std::string_view rest = *authority_;
  if (auto at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
  // Skipping to the last "]" ignores the colons inside an IPv6 literal, so "[::1]:8080" yields
  // "8080" and "[::1]" yields nothing.
  if (auto bracket = rest.rfind(']'); bracket != std::string_view::npos)
    rest.remove_prefix(bracket);
  const auto colon = rest.rfind(':');
  if (colon == std::string_view::npos) return std::nullopt;
  // A trailing colon with no digits yields an empty string, which Origin::of reads as the default
  // port.
  return std::string(rest.substr(colon + 1));
}

std::vector<Url::QueryItem> Url::queryItems() const {
  std::vector<QueryItem> items;
  // An empty query gives no items, rather than one empty item.
  if (!query_ || query_->empty()) return items;
  std::string_view rest = *query_;
  while (true) {
    const auto amp = rest.find('&');
    const auto item = rest.substr(0, amp);
    const auto equals = item.find('=');
    // An item without "=" has no value at all, unlike "a=", whose value is empty; "a=b=c" splits
    // at the first "=" into "a" and "b=c".
    if (equals == std::string_view::npos) {
      items.push_back({percentDecoded(item), std::nullopt});
    } else {
      items.push_back(
          {percentDecoded(item.substr(0, equals)), percentDecoded(item.substr(equals + 1))});
    }
    if (amp == std::string_view::npos) break;
    rest.remove_prefix(amp + 1);
  }
  return items;
}

Url Url::appendingPathComponent(std::string_view component) const {
  Url url = *this;
  // A slash is added only when the path lacks one, so both "/docs" and "/docs/" with "x" give
  // "/docs/x".
  if (url.path_.empty() || url.path_.back() != '/') url.path_ += '/';
  url.path_ += component;
  url.assemble();
  return url;
}

Url Url::withPath(std::string_view absolutePath) const {
  Url url = *this;
  url.path_ = std::string(absolutePath);
  url.query_.reset();
  url.fragment_.reset();
  // Any earlier query and fragment are dropped, and a "?" in the new path starts the new query:
  // "/a?b=1" gives path "/a" and query "b=1".
  if (auto question = url.path_.find('?'); question != std::string::npos) {
    url.query_ = url.path_.substr(question + 1);
    url.path_.resize(question);
  }
  url.assemble();
  return url;
}

Url Url::appendingQueryItem(std::string_view item) const {
  Url url = *this;
  // A missing or empty query is replaced by the item; otherwise the item is joined on with "&".
  url.query_ = url.query_ && !url.query_->empty() ? *url.query_ + "&" + std::string(item)
                                                  : std::string(item);
  url.assemble();
  return url;
}

// The text is rebuilt from the parts exactly as they are stored, with no escaping added to new
// pieces.
void Url::assemble() {
  text_ = scheme_ + ":";
  if (authority_) text_ += "//" + *authority_;
  text_ += path_;
  if (query_) text_ += "?" + *query_;
  if (fragment_) text_ += "#" + *fragment_;
}

}  // namespace vellora
