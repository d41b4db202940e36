/*
 * Reads the music settings from the asset file or from given text and takes them over only when
 * every entry passes. load() fetches the text and leaves all checking to loadFromText().
 */
#include "core/AudioConfig.h"

#include <nlohmann/json.hpp>

#include "core/WorldJson.h"
#include "platform/Assets.h"

namespace {
// The key must be present and a real boolean; there is no fallback to the default.
bool readFlag(WorldJson& in, const nlohmann::json& obj, const char* key, bool& out) {
    const auto it = obj.find(key);
    if (it == obj.end()) return in.fail("music", std::string("missing required key \"") + key + "\"");
    if (!it->is_boolean()) return in.fail("music", std::string(key) + ": expected true or false");
    out = it->get<bool>();
    return true;
}
}  // namespace

bool AudioConfig::load(std::string& error) {
    const auto text = Assets::readText(kFile);
    if (!text) {
        error = std::string(kFile) + ": cannot read " + Assets::path(kFile);
        return false;
    }
    return loadFromText(*text, error);
}

bool AudioConfig::loadFromText(const std::string& text, std::string& error) {
    WorldJson in(kFile, error);
    nlohmann::json doc;
    if (!in.parse(text, doc)) return false;
    const nlohmann::json* music = nullptr;
    if (!in.object(doc, "music", "", music)) return false;

    // Scratch copy: an error in a later entry, such as the volume, leaves the current values
    // alone.
    AudioConfig read;
    if (!in.text(*music, "clip", "music", read.musicClip)) return false;
    if (read.musicClip.empty()) return in.fail("music", "clip: must name a track");
    if (!readFlag(in, *music, "loop", read.loop) || !readFlag(in, *music, "playOnStart", read.playOnStart))
        return false;
    if (!in.number(*music, "volume", "music", read.volume)) return false;
    // Negated so that NaN is refused as well; 0 and 1 are both accepted.
    if (!(read.volume >= 0.0f && read.volume <= 1.0f)) return in.fail("music", "volume: must be within 0..1");
    *this = read;
    return true;
}
