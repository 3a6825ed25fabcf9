/*
 * Converts between bytes and padded base64 through OpenSSL's block functions, with strict checks
 * of shape and size around the decoder.
 */
#include "server/Base64.h"

#include <openssl/evp.h>

namespace server {
namespace {

bool isBase64Digit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::optional<std::string> Base64::decode(std::string_view text, size_t maxBytes) {
    // OpenSSL's decoder skips blanks and reads padding loosely, so the shape is checked first.
    if (text.size() % 4 != 0) return std::nullopt;
    // At most two signs count as padding; a third is met by the digit check and refused.
    size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    for (size_t i = 0; i < text.size() - padding; ++i)
        if (!isBase64Digit(text[i])) return std::nullopt;
    // "QQ==" gives 4 / 4 * 3 - 2 = 1 byte. The limit is checked before the output is allocated.
    const size_t size = text.size() / 4 * 3 - padding;
    if (size > maxBytes) return std::nullopt;
    if (text.empty()) return std::string();
    // The decoder writes three bytes for every four characters, padding included, so the surplus
    // is cut off afterwards.
    std::string out(text.size() / 4 * 3, '\0');
    const int written =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (written < 0) return std::nullopt;
    out.resize(size);
    return out;
}

std::string Base64::encode(std::string_view bytes) {
    // The extra byte takes the terminating NUL that EVP_EncodeBlock writes but leaves out of its
    // count.
    std::string out((bytes.size() + 2) / 3 * 4 + 1, '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(written));
    return out;
}

}  // namespace server
