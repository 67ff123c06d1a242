/*
 * Each conversion calls the system twice, first without a buffer to learn the length, then to fill
 * a string of exactly that size.
 */
#include "platform/win32/wide_text.h"

#include "platform/win32/win_api.h"

namespace hl {

std::wstring toWide(std::string_view utf8) {
    // The system call treats a length of zero as an error, so empty text returns early.
    if (utf8.empty()) return {};
    int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring out(std::size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), out.data(), length);
    return out;
}

std::string toUtf8(std::wstring_view utf16) {
    if (utf16.empty()) return {};
    int length = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), int(utf16.size()), nullptr, 0, nullptr, nullptr);
    std::string out(std::size_t(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), int(utf16.size()), out.data(), length, nullptr, nullptr);
    return out;
}

}  // namespace hl
