#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include "crew/LiuxyType.h"

class Random;

// The store of chatter lines, one list per category, built once at start from nine texts.
//
// Each text holds its category's lines separated by "\r\n", and begins and ends with "\r\n" (some end
// with two). Splitting at '\n' keeps every piece, so the lists also hold a lone "\r" at the front, an
// empty piece at the back, and each line keeps its trailing '\r': a draw may give a blank line.
//
// The texts come from assets/texts/chatter.txt: comment lines start with '#', a section begins with
// a line "[text1悲伤]" naming one of the nine texts, and every other non-empty line is one chatter line of
// the current section. A header written "[name] +blank" makes that text end with two line breaks.
class Liuxy {
  public:
    static constexpr const char* kTextsPath = "texts/chatter.txt";
    static constexpr int kTextCount = kLiuxyTypeCount;

    Liuxy() = default;

    std::map<LiuxyType, std::vector<std::string>> dict;

    static std::string text1悲伤;
    static std::string text2;
    static std::string text3废话;
    static std::string text4脑血栓;
    static std::string text5励志;
    static std::string text6矫情;
    static std::string text7诗句;
    static std::string text8歌词;
    static std::string text9萌萌;

    // dict[category] = getList(its text), for every category. Loads the texts first if that has not
    // been done yet; when the file cannot be used (logged) the categories hold one empty entry each.
    void init();

    // str cut at every '\n', all pieces kept in order, the '\r' before each cut included.
    static std::vector<std::string> getList(const std::string& str);

    // A uniformly random entry of the category's list; "" when the store has none for it.
    static std::string RandomOne(LiuxyType type, const Liuxy& store, Random& rng);

    // Fills the nine texts from the chatter file. False with a reason, texts unchanged, when the file is
    // missing or malformed.
    static bool loadTexts(std::string& error);
    // The same from the file's contents, into `texts` (in category order) instead of the statics.
    static bool parseTexts(const std::string& fileText, std::array<std::string, kTextCount>& texts,
                           std::string& error);

    // The static text of a category, by enumeration order.
    static std::string& textOf(LiuxyType type);

  private:
    static bool loaded_;
};
