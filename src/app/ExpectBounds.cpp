/*
 * Reads a text of bounds and holds a run's summary against them. parse() turns each usable line
 * into a Bound that keeps its line number and wording, and check() follows each key through the
 * JSON and uses those two to head its messages. Neither stops at the first trouble, so one run
 * reports them all.
 */
#include "app/ExpectBounds.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace {
std::string trim(const std::string& s) {
    // The carriage return is stripped too, so files with Windows line ends parse.
    const auto a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    const auto b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

std::string number(double v) {
    std::ostringstream o;
    // Streams print six significant digits: 1234567 reads 1.23457e+06. Only the message is
    // rounded, not the comparison.
    o << v;
    return o.str();
}
}  // namespace

// Appends to both lists without clearing them, so the result is also false if problems held
// entries beforehand. Readable lines reach out even when others fail.
bool ExpectBounds::parse(const std::string& text, std::vector<Bound>& out, std::vector<std::string>& problems) {
    std::istringstream in(text);
    std::string raw;
    int n = 0;
    while (std::getline(in, raw)) {
        // Counted before blanks and remarks are skipped, so messages give the line's place in the
        // file.
        ++n;
        const std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        Bound b;
        b.line = n;
        b.text = line;
        const auto le = line.find("<="), ge = line.find(">=");
        const auto at = le != std::string::npos ? le : ge;
        if (at == std::string::npos || (le != std::string::npos && ge != std::string::npos)) {
            problems.push_back("line " + std::to_string(n) + ": \"" + line + "\" is not KEY <= NUMBER or KEY >= NUMBER");
            continue;
        }
        b.atMost = at == le;
        b.key = trim(line.substr(0, at));
        const std::string num = trim(line.substr(at + 2));
        double v = 0;
        const auto r = std::from_chars(num.data(), num.data() + num.size(), v);
        const bool keyOk = !b.key.empty() && b.key.find_first_of(" \t") == std::string::npos;
        // The whole text must be used up, which refuses "100s"; the finite test refuses "inf" and
        // "nan", which from_chars accepts.
        if (!keyOk || num.empty() || r.ec != std::errc() || r.ptr != num.data() + num.size() || !std::isfinite(v)) {
            problems.push_back("line " + std::to_string(n) + ": \"" + line + "\" is not KEY <= NUMBER or KEY >= NUMBER");
            continue;
        }
        b.number = v;
        out.push_back(b);
    }
    return problems.empty();
}

std::vector<std::string> ExpectBounds::check(const std::vector<Bound>& bounds, const nlohmann::ordered_json& summary) {
    std::vector<std::string> missed;
    for (const Bound& b : bounds) {
        const nlohmann::ordered_json* at = &summary;
        std::istringstream path(b.key);
        std::string part;
        bool found = true;
        while (found && std::getline(path, part, '.')) {
            // Membership is tested first because [] on a const object is undefined for a lacking
            // key.
            if (at->is_object() && at->contains(part)) {
                at = &(*at)[part];
            } else if (at->is_array() && !part.empty() && part.find_first_not_of("0123456789") == std::string::npos &&
                       std::stoul(part) < at->size()) {
                at = &(*at)[std::stoul(part)];
            } else {
                found = false;
            }
        }
        const std::string head = "line " + std::to_string(b.line) + ": " + b.text + ": ";
        if (!found) {
            missed.push_back(head + "summary.json has no " + b.key);
        } else if (at->is_null()) {
            missed.push_back(head + "never reached");
        } else if (!at->is_number()) {
            missed.push_back(head + b.key + " is not a number");
        } else {
            const double v = at->get<double>();
            // A value equal to the bound passes: for >= 100, 100 is fine and 99.5 is missed.
            if (b.atMost ? v > b.number : v < b.number) missed.push_back(head + "the run has " + number(v));
        }
    }
    return missed;
}
