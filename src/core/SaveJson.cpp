/*
 * Writes a SaveDataPo as compact JSON, reads it back, and checks text for well-formed UTF-8. Both
 * directions are driven by visitFields: the writer emits each visited name and value, and the
 * reader visits the fields again to find the one a key names. On each side the value and record
 * functions call one another down the tree, Reader doing so over a single cursor whose first
 * failure ends the read. The cached writeTo walks the same fields but sends three long lists
 * through writeCachedList, whose bytes and text stay in the caller's Cache from one save to the
 * next.
 */
#include "core/SaveJson.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

namespace {

// ---------------------------------------------------------------- writing

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
// Lets list code tell shared entries from plain ones at compile time: the writer follows the
// pointer, the reader allocates a new entry for each element.
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {};

// The loop variable is unsigned so that UTF-8 bytes of 0x80 and up are copied as they are; as
// signed chars they would be negative and land in the control-character branch.
void writeString(std::string& out, const std::string& s) {
    static const char* kHex = "0123456789abcdef";
    out.push_back('"');
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out.push_back(kHex[c >> 4]);
                    out.push_back(kHex[c & 15]);
                } else {
                    out.push_back(static_cast<char>(c));
                }
        }
    }
    out.push_back('"');
}

// to_chars adds no terminator, so the text is the range up to r.ptr. The longest value,
// -2147483648, takes 11 characters.
void writeInt(std::string& out, int32_t v) {
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// The finite check must come first: to_chars would write "nan" or "inf", which numberToken
// rejects, and one such value would make the whole text unreadable.
void writeFloat(std::string& out, float v) {
    if (!std::isfinite(v)) v = 0;  // JSON has no NaN or infinity
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// Declared ahead because writeRecord and writeValue call each other, and argument-dependent lookup
// would not find a later declaration for types such as int32_t.
template <class T>
void writeValue(std::string& out, const T& v);

// Names go out without escaping, so a name given in visitFields must not contain quotes,
// backslashes or control characters.
template <class R>
void writeRecord(std::string& out, const R& rec) {
    out.push_back('{');
    bool first = true;
    R::visitFields(rec, [&](const char* name, const auto& field) {
        if (!first) out.push_back(',');
        first = false;
        out.push_back('"');
        out.append(name);
        out += "\":";
        writeValue(out, field);
    });
    out.push_back('}');
}

// Picks the form by the field's static type. What matches no branch is taken for a record and must
// have visitFields, so a field of an unsupported type fails to compile. List elements always go to
// writeRecord, so a list of plain numbers or texts does not compile either. readValue has the same
// branches and must stay in step.
template <class T>
void writeValue(std::string& out, const T& v) {
    if constexpr (std::is_same_v<T, int32_t>) {
        writeInt(out, v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        writeString(out, v);
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        out += "{\"x\":";
        writeFloat(out, v.x);
        out += ",\"y\":";
        writeFloat(out, v.y);
        out += ",\"z\":";
        writeFloat(out, v.z);
        out.push_back('}');
    } else if constexpr (IsVector<T>::value) {
        out.push_back('[');
        bool first = true;
        for (const auto& e : v) {
            if (!first) out.push_back(',');
            first = false;
            if constexpr (IsShared<typename T::value_type>::value) {
                // A null entry is written as a default record, which keeps the list's length and
                // the positions of the entries after it. It reads back as a real entry, not as
                // null.
                if (e) {
                    writeRecord(out, *e);
                } else {
                    writeRecord(out, typename T::value_type::element_type{});
                }
            } else {
                writeRecord(out, e);
            }
        }
        out.push_back(']');
    } else {
        writeRecord(out, v);
    }
}

// ---------------------------------------------------------------- reading

class Reader {
  public:
    // Holds only a view, so the text must outlive the Reader.
    explicit Reader(std::string_view t) : s_(t) {}

    // Keeps the first reason, with the cursor's offset at that moment, and returns false so that a
    // parse step can fail and return in one statement.
    bool fail(const char* why) {
        if (error_.empty()) error_ = std::string(why) + " at offset " + std::to_string(pos_);
        return false;
    }
    const std::string& error() const { return error_; }

    void ws() {
        while (pos_ < s_.size()) {
            const char c = s_[pos_];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
                ++pos_;
            else
                break;
        }
    }
    bool peek(char c) {
        ws();
        return pos_ < s_.size() && s_[pos_] == c;
    }
    // Moves past the character only when it matches and records no error otherwise, so it can also
    // test for optional things such as a comma or an early closing bracket.
    bool expect(char c) {
        ws();
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    bool atEnd() {
        ws();
        return pos_ == s_.size();
    }

    // Replaces `out` with the decoded text. On failure `out` may hold the part decoded so far.
    bool parseString(std::string& out) {
        ws();
        if (pos_ >= s_.size() || s_[pos_] != '"') return fail("expected a text");
        ++pos_;
        out.clear();
        while (true) {
            // Copy the plain run in one go.
            const std::size_t start = pos_;
            // The cast keeps bytes of 0x80 and up in the plain run where char is signed. The run
            // ends at a quote, a backslash, a control character or the end of the text, and the
            // checks below tell these apart.
            while (pos_ < s_.size() && s_[pos_] != '"' && s_[pos_] != '\\' &&
                   static_cast<unsigned char>(s_[pos_]) >= 0x20)
                ++pos_;
            out.append(s_.data() + start, pos_ - start);
            if (pos_ >= s_.size()) return fail("unterminated text");
            const char c = s_[pos_++];
            if (c == '"') return true;
            if (c != '\\') return fail("control character in text");
            if (pos_ >= s_.size()) return fail("unterminated escape");
            const char e = s_[pos_++];
            switch (e) {
                case '"':
                    out.push_back('"');
                    break;
                case '\\':
                    out.push_back('\\');
                    break;
                case '/':
                    out.push_back('/');
                    break;
                case 'b':
                    out.push_back('\b');
                    break;
                case 'f':
                    out.push_back('\f');
                    break;
                case 'n':
                    out.push_back('\n');
                    break;
                case 'r':
                    out.push_back('\r');
                    break;
                case 't':
                    out.push_back('\t');
                    break;
                case 'u': {
                    uint32_t cp;
                    if (!hex4(cp)) return fail("bad \\u escape");
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        uint32_t lo;
                        if (pos_ + 1 >= s_.size() || s_[pos_] != '\\' || s_[pos_ + 1] != 'u')
                            return fail("lone surrogate");
                        pos_ += 2;
                        if (!hex4(lo) || lo < 0xDC00 || lo > 0xDFFF) return fail("lone surrogate");
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                        return fail("lone surrogate");
                    }
                    appendUtf8(out, cp);
                    break;
                }
                default:
                    return fail("bad escape");
            }
        }
    }

    // The extent of a JSON number token starting here.
    bool numberToken(std::string_view& tok, bool& integral) {
        ws();
        const std::size_t start = pos_;
        integral = true;
        if (pos_ < s_.size() && s_[pos_] == '-') ++pos_;
        // Marks the first digit after any sign, so "-" fails for having no digits and "-01" for
        // its leading zero, while "0" and "-0" pass.
        const std::size_t digits = pos_;
        while (pos_ < s_.size() && isDigit(s_[pos_])) ++pos_;
        if (pos_ == digits) return fail("expected a number");
        if (s_[digits] == '0' && pos_ - digits > 1) return fail("leading zero");
        if (pos_ < s_.size() && s_[pos_] == '.') {
            integral = false;
            ++pos_;
            const std::size_t f = pos_;
            while (pos_ < s_.size() && isDigit(s_[pos_])) ++pos_;
            if (pos_ == f) return fail("bad number");
        }
        if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
            // An exponent clears `integral` even when the value is whole, so 1e3 takes parseInt's
            // floating-point path.
            integral = false;
            ++pos_;
            if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) ++pos_;
            const std::size_t f = pos_;
            while (pos_ < s_.size() && isDigit(s_[pos_])) ++pos_;
            if (pos_ == f) return fail("bad number");
        }
        // The token now follows JSON's grammar, so from_chars uses it to the end and never meets
        // forms it would accept but JSON does not, such as "inf".
        tok = s_.substr(start, pos_ - start);
        return true;
    }

    // Accepts any spelling of a whole number in range: 1000, 1000.0 and 1e3 all give 1000, while
    // 1.5 fails.
    bool parseInt(int32_t& out) {
        std::string_view tok;
        bool integral;
        if (!numberToken(tok, integral)) return false;
        if (integral) {
            // Parsed as 64 bits so that a value just past the 32-bit range, such as 2147483648, is
            // seen and refused; a longer one fails in from_chars itself.
            int64_t v;
            auto r = std::from_chars(tok.data(), tok.data() + tok.size(), v);
            if (r.ec != std::errc() || v < std::numeric_limits<int32_t>::min() ||
                v > std::numeric_limits<int32_t>::max())
                return fail("integer out of range");
            out = static_cast<int32_t>(v);
            return true;
        }
        double d;
        auto r = std::from_chars(tok.data(), tok.data() + tok.size(), d);
        // The range is tested before the cast because converting an out-of-range double to an
        // integer is undefined. Both 32-bit limits are exact as doubles.
        if (r.ec != std::errc() || d != std::trunc(d) || d < std::numeric_limits<int32_t>::min() ||
            d > std::numeric_limits<int32_t>::max())
            return fail("expected an integer");
        out = static_cast<int32_t>(d);
        return true;
    }

    bool parseFloat(float& out) {
        std::string_view tok;
        bool integral;
        if (!numberToken(tok, integral)) return false;
        auto r = std::from_chars(tok.data(), tok.data() + tok.size(), out);
        if (r.ec != std::errc()) return fail("number out of range");
        return true;
    }

    // Passes over the value of an unknown key while still checking its syntax, so a malformed
    // value fails the read even though its content is not kept.
    bool skipValue(int depth) {
        if (depth > kMaxDepth) return fail("nested too deeply");
        ws();
        if (pos_ >= s_.size()) return fail("unexpected end");
        const char c = s_[pos_];
        if (c == '"') {
            // Decoded in full and dropped, which makes a bad escape fail here as it would in a
            // known field.
            std::string tmp;
            return parseString(tmp);
        }
        if (c == '{') {
            ++pos_;
            if (expect('}')) return true;
            do {
                std::string key;
                if (!parseString(key) || !expectOr(':', "expected ':'") || !skipValue(depth + 1))
                    return false;
            } while (expect(','));
            return expectOr('}', "expected '}'");
        }
        if (c == '[') {
            ++pos_;
            if (expect(']')) return true;
            do {
                if (!skipValue(depth + 1)) return false;
            } while (expect(','));
            return expectOr(']', "expected ']'");
        }
        if (c == '-' || isDigit(c)) {
            std::string_view tok;
            bool integral;
            return numberToken(tok, integral);
        }
        // No check for a word end is needed: with "trueish" the leftover letters fail where the
        // caller expects a comma or a closing bracket.
        if (literal("true") || literal("false") || literal("null")) return true;
        return fail("unexpected character");
    }

    bool expectOr(char c, const char* why) { return expect(c) || fail(why); }

    template <class T>
    bool readValue(T& v, int depth);

    // Fields whose keys do not appear keep the values `rec` came with. A repeated number or text
    // key overwrites the earlier value. After a comma another key is required, so a trailing comma
    // fails.
    template <class R>
    bool readRecord(R& rec, int depth) {
        if (depth > kMaxDepth) return fail("nested too deeply");
        if (!expectOr('{', "expected an object")) return false;
        if (expect('}')) return true;
        std::string key;
        do {
            if (!parseString(key) || !expectOr(':', "expected ':'")) return false;
            bool found = false, ok = true;
            // visitFields cannot be stopped midway, so `found` turns the remaining visits into
            // no-ops once a field has matched.
            R::visitFields(rec, [&](const char* name, auto& field) {
                if (!found && key == name) {
                    found = true;
                    ok = readValue(field, depth + 1);
                }
            });
            if (!found) ok = skipValue(depth + 1);
            if (!ok) return false;
        } while (expect(','));
        return expectOr('}', "expected '}'");
    }

    // Works like readRecord for a type without visitFields: a component not given keeps its value
    // and other keys are skipped.
    template <class V>
    bool readVec3(V& v, int depth) {
        if (!expectOr('{', "expected a position")) return false;
        if (expect('}')) return true;
        std::string key;
        do {
            if (!parseString(key) || !expectOr(':', "expected ':'")) return false;
            bool ok;
            if (key == "x")
                ok = parseFloat(v.x);
            else if (key == "y")
                ok = parseFloat(v.y);
            else if (key == "z")
                ok = parseFloat(v.z);
            else
                ok = skipValue(depth + 1);
            if (!ok) return false;
        } while (expect(','));
        return expectOr('}', "expected '}'");
    }

  private:
    // Bounds the recursion, and with it stack use, when the text nests deeply. readRecord and
    // skipValue test it, and each nested call passes depth + 1.
    static constexpr int kMaxDepth = 64;
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    bool literal(const char* word) {
        const std::size_t n = std::strlen(word);
        // substr shortens itself at the end of the text but throws when pos_ is past it, so the
        // cursor must never exceed s_.size().
        if (s_.substr(pos_, n) == word) {
            pos_ += n;
            return true;
        }
        return false;
    }

    // Reads exactly four digits of either case, shifting each in from the right: "00e9" gives
    // 0xe9. On failure `v` and the cursor are left partway.
    bool hex4(uint32_t& v) {
        if (pos_ + 4 > s_.size()) return false;
        v = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = s_[pos_++];
            v <<= 4;
            if (c >= '0' && c <= '9')
                v |= static_cast<uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                v |= static_cast<uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                v |= static_cast<uint32_t>(c - 'A' + 10);
            else
                return false;
        }
        return true;
    }

    // Spreads the code point over one to four bytes, six bits in each byte after the first. 0xe9
    // becomes 0xc3 (0xc0 | 3) and 0xa9 (0x80 | 0x29). The caller has already ruled out lone
    // surrogates.
    static void appendUtf8(std::string& out, uint32_t cp) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }

    std::string_view s_;
    std::size_t pos_ = 0;
    std::string error_;
};

template <class T>
bool Reader::readValue(T& v, int depth) {
    if constexpr (std::is_same_v<T, int32_t>) {
        return parseInt(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return parseString(v);
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        return readVec3(v, depth);
    } else if constexpr (IsVector<T>::value) {
        if (!expectOr('[', "expected a list")) return false;
        // A list in the text replaces what the field held instead of adding to it.
        v.clear();
        if (expect(']')) return true;
        do {
            if constexpr (IsShared<typename T::value_type>::value) {
                // Each entry gets its own allocation and joins the list only after it has been
                // read. A null element in the text fails, because readRecord expects an object.
                auto e = std::make_shared<typename T::value_type::element_type>();
                if (!readRecord(*e, depth + 1)) return false;
                v.push_back(std::move(e));
            } else {
                v.emplace_back();
                if (!readRecord(v.back(), depth + 1)) return false;
            }
        } while (expect(','));
        return expectOr(']', "expected ']'");
    } else {
        return readRecord(v, depth);
    }
}

}  // namespace

void SaveJson::writeTo(const SaveDataPo& record, std::string& out) {
    // clear() normally keeps the capacity, so a caller that passes the same string again saves
    // allocations. The reserve below is only an estimate and the string grows if it falls short.
    out.clear();
    out.reserve(256 + record.bagItemPoList.size() * 15 + record.heroPoList.size() * 150 +
                record.buildPoList.size() * 100);
    writeRecord(out, record);
}

namespace {
template <class E>
const E& entryOf(const E& e) {
    return e;
}
// More specialised than the overload above, so it is chosen for shared pointers and
// writeCachedList can handle both kinds of list alike.
template <class E>
const E& entryOf(const std::shared_ptr<E>& e) {
    static const E empty{};
    return e ? *e : empty;  // a missing entry is written as a default one
}

// Writes a list of plain records, or copies its text from `part` when its values are byte for byte the
// ones the text was written from.
template <class List>
void writeCachedList(std::string& out, const List& list, SaveJson::Cache::Part& part, SaveJson::Cache& cache) {
    using E = std::decay_t<decltype(entryOf(list.front()))>;
    // A member such as std::string would break the comparison, since its bytes can hold a pointer
    // that stays the same while the content changes. Padding bytes that differ can only cause a
    // needless rewrite, not a stale copy.
    static_assert(std::is_trivially_copyable_v<E>, "entries are compared as bytes");
    part.scratch.resize(list.size() * sizeof(E));
    unsigned char* at = part.scratch.data();
    for (const auto& e : list) {
        std::memcpy(at, &entryOf(e), sizeof(E));
        at += sizeof(E);
    }
    // `valid` matters for an empty list: in a new cache both byte buffers are empty and equal, and
    // without the flag the empty text would be copied where "[]" belongs.
    if (part.valid && part.scratch == part.values) {
        out += part.text;
        ++cache.reused;
        return;
    }
    part.text.clear();
    writeValue(part.text, list);
    out += part.text;
    // Swapping makes the new bytes the reference for the next call and keeps the old buffer's
    // memory for the next scratch copy.
    part.values.swap(part.scratch);
    part.valid = true;
    ++cache.written;
}
}  // namespace

// Repeats writeRecord's layout for the top level, so the two must change together for the outputs
// to stay equal.
void SaveJson::writeTo(const SaveDataPo& record, std::string& out, Cache& cache) {
    out.clear();
    out.reserve(256 + cache.machines.text.size() + cache.crew.text.size() + cache.bag.text.size() +
                record.buildPanelPoList.size() * 120 + record.AchiPoList.size() * 60);
    out.push_back('{');
    bool first = true;
    SaveDataPo::visitFields(record, [&](const char* name, const auto& field) {
        if (!first) out.push_back(',');
        first = false;
        out.push_back('"');
        out.append(name);
        out += "\":";
        // Fields are told apart by address, compared as void* because the lambda is instantiated
        // for every field type. For the same reason the branches name the record's list instead of
        // `field`: each must compile for all types.
        if (&field == static_cast<const void*>(&record.buildPoList))
            writeCachedList(out, record.buildPoList, cache.machines, cache);
        else if (&field == static_cast<const void*>(&record.heroPoList))
            writeCachedList(out, record.heroPoList, cache.crew, cache);
        else if (&field == static_cast<const void*>(&record.bagItemPoList))
            writeCachedList(out, record.bagItemPoList, cache.bag, cache);
        else
            writeValue(out, field);
    });
    out.push_back('}');
}

std::string SaveJson::write(const SaveDataPo& record) {
    std::string out;
    writeTo(record, out);
    return out;
}

bool SaveJson::read(std::string_view text, SaveDataPo& record, std::string* error) {
    Reader r(text);
    bool ok = r.readRecord(record, 0);
    // A complete record followed by anything but whitespace is refused. `error` is written only on
    // failure.
    if (ok && !r.atEnd()) ok = r.fail("text after the record");
    if (!ok && error) *error = r.error();
    return ok;
}

bool SaveJson::isValidUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        // Fast path over ASCII, eight bytes at a time.
        while (end - p >= 8) {
            uint64_t w;
            // memcpy because `p` may not be aligned for a 64-bit read. The mask tests the top bit
            // of all eight bytes at once, so byte order does not matter.
            std::memcpy(&w, p, 8);
            if (w & 0x8080808080808080ULL) break;
            p += 8;
        }
        if (p >= end) break;
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int n;
        uint32_t cp;
        // Lead bytes 0xc0 and 0xc1 could only start overlong forms and those above 0xf4 only
        // values past U+10FFFF, so they fail at once. `n` counts the bytes that must follow.
        if (c >= 0xC2 && c <= 0xDF) {
            n = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The sequence needs n + 1 bytes, so this must precede the reads of p[i].
        if (end - p <= n) return false;
        for (int i = 1; i <= n; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        // Catches what the lead byte alone cannot: e0 80 80 decodes to 0 (overlong), ed a0 80 to
        // 0xd800 (a surrogate) and f4 90 80 80 to 0x110000 (too large).
        if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        p += n + 1;
    }
    return true;
}
