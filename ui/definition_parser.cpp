/*
 * Reads a window definition in one pass by recursive descent, one character at a time, into a tree
 * of objects, settings and values. parseRoot takes the outermost object; parseObject then loops
 * over its items, calling itself for nested objects and parseValue for settings, which picks a
 * reader by the first character. They share one position, which advance moves while it counts
 * lines, and one context name for error messages. Nothing is recovered: the first fault throws and
 * no partial tree is returned. Indentation has no effect on the tree and serves only to say which
 * object lacks its "end".
 */
#include "ui/definition_parser.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <optional>

#include "ui/definition_error.h"
#include "ui/property_values.h"

namespace hl {

namespace {

// The cast matters because the <cctype> functions are undefined for negative values, which a plain
// char holds for bytes above 127 where char is signed.
bool isIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)); }

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Code 0xE9 takes the second branch: 0xE9 >> 6 is 3, giving 0xC3, and the low six bits 0x29 give
// 0xA9. The caller has already refused codes above 0x10FFFF, so four bytes are enough.
void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

/// Reads the text of a definition, keeping count of lines. Every fault is
/// reported against `m_context`, the name being read.
class Parser {
public:
    Parser(std::string_view text, const std::string& definition) : m_text(text), m_definition(definition) {}

    DefinitionObject parseRoot() {
        skipBlank();
        if (atEnd()) fail("the definition is empty");
        const int line = m_line;
        // Line and column must be taken before readName moves past the keyword, since parseObject
        // judges later indentation against them.
        const std::size_t column = currentColumn();
        if (!property_values::sameName(readName(), "object")) fail("expected \"object\"");
        DefinitionObject root = parseObject(line, column, 1);
        skipBlank();
        if (!atEnd()) fail("text after the end of the definition");
        return root;
    }

private:
    // Reports the line where reading stands now, which for an unterminated list may be far below
    // its start.
    [[noreturn]] void fail(const std::string& reason) const {
        throw DefinitionError(m_definition, m_line, m_context, reason);
    }

    bool atEnd() const { return m_pos >= m_text.size(); }
    // Past the end this gives '\0', so looking ahead needs no bounds check. The text may itself
    // hold such a byte, so loops ask atEnd() as well.
    char peek(std::size_t ahead = 0) const {
        return m_pos + ahead < m_text.size() ? m_text[m_pos + ahead] : '\0';
    }
    // Must not be called at the end of the text. Moving m_pos forward in any other way would lose
    // line ends and spoil the line numbers and columns.
    void advance() {
        if (m_text[m_pos] == '\n') {
            ++m_line;
            m_lineStart = m_pos + 1;
        }
        ++m_pos;
    }
    std::size_t currentColumn() const { return m_pos - m_lineStart; }

    /// Where reading stands, to look ahead and come back.
    struct Mark {
        std::size_t pos;
        int line;
        std::size_t lineStart;
    };
    Mark mark() const { return {m_pos, m_line, m_lineStart}; }
    // The three values belong together; restoring the position alone would count the same line
    // ends twice.
    void reset(const Mark& m) {
        m_pos = m.pos;
        m_line = m.line;
        m_lineStart = m.lineStart;
    }

    /// Skips spaces, line ends and // comments.
    void skipBlank() {
        while (!atEnd()) {
            const char c = peek();
            if (c == '/' && peek(1) == '/') {
                while (!atEnd() && peek() != '\n') advance();
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                advance();
            } else {
                break;
            }
        }
    }

    /// A name, dotted names included ("Font.Name"); empty when none stands here.
    std::string readName() {
        std::string name;
        if (atEnd() || !isIdentStart(peek())) return name;
        // A dot is taken only when a name can go on after it, so "Font.Name" is one name while
        // "Font." leaves the dot unread.
        while (!atEnd() && (isIdentChar(peek()) || (peek() == '.' && isIdentStart(peek(1))))) {
            name += peek();
            advance();
        }
        return name;
    }

    std::string expectName(const char* what) {
        skipBlank();
        std::string name = readName();
        if (name.empty()) fail(std::string("expected ") + what);
        return name;
    }

    void expect(char c, const char* what) {
        skipBlank();
        if (peek() != c) fail(std::string("expected ") + what);
        advance();
    }

    /// The rest of an object whose "object" keyword began at `line` and
    /// `column`, `depth` levels down from the root (which is 1).
    DefinitionObject parseObject(int line, std::size_t column, int depth) {
        DefinitionObject object;
        object.line = line;
        object.name = expectName("the object's name");
        m_context = object.name;
        // The limit bounds the recursion, so a hostile or broken text cannot exhaust the stack.
        // Level 32 passes and level 33 fails.
        if (depth > kDefinitionMaxObjectDepth)
            fail("objects nested more than " + std::to_string(kDefinitionMaxObjectDepth) + " deep");
        expect(':', "\":\" and the object's class");
        object.className = expectName("the object's class");
        for (;;) {
            skipBlank();
            // The previous item left its own name in the context, so it is set back before
            // anything can fail here.
            m_context = object.name;
            if (atEnd()) failUnclosed(object);
            const int itemLine = m_line;
            const std::size_t itemColumn = currentColumn();
            const std::string name = readName();
            if (name.empty()) fail("expected a property, \"object\" or \"end\"");
            if (property_values::sameName(name, "end")) {
                // An "end" level with its "object" is normal, so only one further left is suspect.
                // If the root starts at column 0 and a child at 2, an "end" at column 0 closes the
                // child here but marks it, and the root then runs to the end of the text.
                if (itemColumn < column) suspectUnclosed(object);
                break;
            }
            if (property_values::sameName(name, "object")) {
                // Here an equal column is suspect too, because a nested object is expected to
                // stand further in than the one around it. Parsing goes on, as layout alone is no
                // error.
                if (itemColumn <= column) suspectUnclosed(object);
                object.children.push_back(parseObject(itemLine, itemColumn, depth + 1));
                continue;
            }
            DefinitionSetting setting;
            setting.name = name;
            setting.line = itemLine;
            m_context = object.name + "." + name;
            expect('=', "\"=\" after the property name");
            setting.value = parseValue(1);
            object.settings.push_back(std::move(setting));
        }
        return object;
    }

    /// Notes the first object that, by the indentation, lacks its "end": a
    /// nested object or an "end" stands no deeper than its "object" keyword.
    void suspectUnclosed(const DefinitionObject& object) {
        // The first suspicion is kept because one missing "end" shifts the ones after it, and
        // later mismatches are mostly its consequences.
        if (m_unclosedName.empty()) {
            m_unclosedName = object.name;
            m_unclosedLine = object.line;
        }
    }

    /// The text ended inside `object`: names the object the indentation
    /// shows unclosed, else `object`, at the line where it began.
    [[noreturn]] void failUnclosed(const DefinitionObject& object) const {
        const std::string& name = m_unclosedName.empty() ? object.name : m_unclosedName;
        const int line = m_unclosedName.empty() ? object.line : m_unclosedLine;
        // Thrown directly and not through fail, which would give the last line of the text and the
        // current context.
        throw DefinitionError(m_definition, line, name, "missing \"end\" of object " + name + " begun here");
    }

    /// A value `depth` levels down in lists (1: the value of a setting).
    DefinitionValue parseValue(int depth) {
        skipBlank();
        const char c = peek();
        if (c == '\'' || c == '#') return parseString();
        if (c == '[') return parseSet();
        if (c == '(') {
            // Only lists nest within values, so this check alone bounds the recursion of
            // parseValue and parseList.
            if (depth > kDefinitionMaxListDepth)
                fail("lists nested more than " + std::to_string(kDefinitionMaxListDepth) + " deep");
            return parseList(depth);
        }
        if (c == '{') return parseBinary();
        // A sign counts as a number only with a digit or "$" right behind it; otherwise it ends up
        // as an unexpected character below.
        if (isDigit(c) || c == '$' || ((c == '-' || c == '+') && (isDigit(peek(1)) || peek(1) == '$')))
            return parseNumber();
        if (isIdentStart(c)) {
            DefinitionValue v;
            v.type = DefinitionValue::Type::Identifier;
            v.text = readName();
            return v;
        }
        if (atEnd()) fail("the definition ends where a value should stand");
        fail(std::string("unexpected \"") + c + "\" where a value should stand");
    }

    DefinitionValue parseNumber() {
        DefinitionValue v;
        bool negative = false;
        if (peek() == '-' || peek() == '+') {
            negative = peek() == '-';
            advance();
        }
        if (peek() == '$') {
            advance();
            std::uint64_t value = 0;
            int digits = 0;
            while (!atEnd() && hexDigit(peek()) >= 0) {
                value = value * 16 + std::uint64_t(hexDigit(peek()));
                // Fifteen hex digits stay below 2 to the power 60, so the value fits a signed
                // 64-bit integer with either sign. Leading zeros count as digits too.
                if (++digits > 15) fail("number out of range");
                advance();
            }
            if (digits == 0) fail("expected hex digits after \"$\"");
            v.integer = negative ? -std::int64_t(value) : std::int64_t(value);
            return v;
        }
        const std::size_t start = m_pos;
        bool decimal = false;
        while (!atEnd() && isDigit(peek())) advance();
        if (peek() == '.' && isDigit(peek(1))) {
            decimal = true;
            advance();
            while (!atEnd() && isDigit(peek())) advance();
        }
        // The exponent is taken only when digits follow, so "2e" stops before the "e" and is
        // refused as malformed below.
        if ((peek() == 'e' || peek() == 'E') &&
            (isDigit(peek(1)) || ((peek(1) == '-' || peek(1) == '+') && isDigit(peek(2))))) {
            decimal = true;
            advance();
            // The first step passes the "e", the second the sign or the first digit; the loop
            // takes the rest.
            advance();
            while (!atEnd() && isDigit(peek())) advance();
        }
        if (!atEnd() && isIdentChar(peek())) fail("malformed number");
        // strtod needs a terminated string, which a slice of m_text is not, so the digits are
        // copied.
        const std::string digits(m_text.substr(start, m_pos - start));
        if (decimal) {
            v.type = DefinitionValue::Type::Number;
            v.number = std::strtod(digits.c_str(), nullptr);
            if (negative) v.number = -v.number;
            return v;
        }
        std::int64_t value = 0;
        // from_chars reports overflow where plain arithmetic would wrap. The sign was skipped
        // earlier and is put back afterwards, so the digits alone must fit the signed range.
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (error != std::errc() || end != digits.data() + digits.size()) fail("number out of range");
        v.integer = negative ? -value : value;
        return v;
    }

    /// Quoted pieces and #nn character codes, adjacent or joined by "+".
    DefinitionValue parseString() {
        DefinitionValue v;
        v.type = DefinitionValue::Type::String;
        for (;;) {
            if (peek() == '\'') {
                advance();
                for (;;) {
                    // A quoted piece may not cross a line end; longer text continues with "+".
                    // This keeps a forgotten quote from swallowing the following lines.
                    if (atEnd() || peek() == '\n' || peek() == '\r') fail("unterminated string");
                    if (peek() == '\'') {
                        advance();
                        // A second quote means a literal one: it is still unread and is appended
                        // once below, so 'It''s' becomes It's. Any other character ends the piece.
                        if (peek() != '\'') break;
                    }
                    v.text += peek();
                    advance();
                }
            } else if (peek() == '#') {
                advance();
                std::uint32_t code = 0;
                int digits = 0;
                if (peek() == '$') {
                    advance();
                    // The digit limits, six here and seven for decimal, keep the code well within
                    // 32 bits until the range check below.
                    while (!atEnd() && hexDigit(peek()) >= 0 && digits < 6) {
                        code = code * 16 + std::uint32_t(hexDigit(peek()));
                        ++digits;
                        advance();
                    }
                } else {
                    while (!atEnd() && isDigit(peek()) && digits < 7) {
                        code = code * 10 + std::uint32_t(peek() - '0');
                        ++digits;
                        advance();
                    }
                }
                if (digits == 0 || code > 0x10FFFF) fail("malformed character code");
                appendUtf8(v.text, code);
            } else {
                // A "+" joins the next piece, possibly on a later line.
                const Mark before = mark();
                skipBlank();
                if (peek() == '+') {
                    advance();
                    skipBlank();
                    if (peek() != '\'' && peek() != '#') fail("expected a string after \"+\"");
                    continue;
                }
                // Without a "+" the blanks are given back and the string ends. In a list, 'a' 'b'
                // is therefore two values, while 'a' + 'b' is one.
                reset(before);
                return v;
            }
        }
    }

    DefinitionValue parseSet() {
        DefinitionValue v;
        v.type = DefinitionValue::Type::Set;
        advance();  // [
        skipBlank();
        // The empty set is dealt with first because the loop demands a name, which also makes
        // "[akLeft,]" an error.
        if (peek() == ']') {
            advance();
            return v;
        }
        for (;;) {
            v.items.push_back(expectName("a set member"));
            skipBlank();
            if (peek() == ']') {
                advance();
                return v;
            }
            if (peek() != ',') fail(atEnd() ? "unterminated set" : "expected \",\" or \"]\" in a set");
            advance();
        }
    }

    DefinitionValue parseList(int depth) {
        DefinitionValue v;
        v.type = DefinitionValue::Type::List;
        advance();  // (
        for (;;) {
            skipBlank();
            if (peek() == ')') {
                advance();
                return v;
            }
            if (atEnd()) fail("unterminated list");
            // Items are separated by blanks alone. parseValue either consumes something or throws,
            // so the loop moves forward.
            v.list.push_back(parseValue(depth + 1));
        }
    }

    DefinitionValue parseBinary() {
        DefinitionValue v;
        v.type = DefinitionValue::Type::Binary;
        advance();  // {
        // Holds the first half of a byte, or -1 between bytes. For "0A" it becomes 0, then 0 * 16
        // + 10 gives the byte 10; a line end between the two digits changes nothing.
        int high = -1;
        for (;;) {
            if (atEnd()) fail("truncated binary block (no closing \"}\")");
            const char c = peek();
            if (c == '}') {
                advance();
                break;
            }
            // Only white space is skipped here, so a // comment inside the block is refused as a
            // bad digit.
            if (std::isspace(static_cast<unsigned char>(c))) {
                advance();
                continue;
            }
            const int digit = hexDigit(c);
            if (digit < 0) fail(std::string("malformed binary block: \"") + c + "\" is not a hex digit");
            if (high < 0) {
                high = digit;
            } else {
                v.bytes.push_back(std::uint8_t(high * 16 + digit));
                high = -1;
            }
            advance();
        }
        if (high >= 0) fail("truncated binary block (odd number of hex digits)");
        return v;
    }

    std::string_view m_text;
    // This and m_text only refer to the caller's data, so a Parser must not outlive them.
    const std::string& m_definition;
    std::size_t m_pos = 0;
    int m_line = 1;
    // Index of the current line's first character. Columns are counted in bytes, with a tab as
    // one.
    std::size_t m_lineStart = 0;
    std::string m_context;
    std::string m_unclosedName;
    int m_unclosedLine = 0;
};

}  // namespace

DefinitionObject parseDefinition(std::string_view text, const std::string& definitionName) {
    return Parser(text, definitionName).parseRoot();
}

}  // namespace hl
