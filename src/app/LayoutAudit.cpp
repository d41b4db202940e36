/*
 * Walks the canvas once, noting the panel's rectangle, the drawn boxes and where each text lands,
 * and then compares what it gathered. Each text is checked during the walk against its own
 * rectangle, the panel and its section; the panel's place and the overlaps between texts are
 * checked afterwards. The walk has to reach a parent before its children, because the checks on a
 * label read what its ancestors left behind.
 */
#include "app/LayoutAudit.h"

#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "platform/Font.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCanvas.h"

namespace {
struct Drawn {
    const GameObject* obj;
    UiRect text;  // where the glyphs land, cut to the scroll view the label sits in
};

std::string box(const UiRect& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.0f,%.0f %.0fx%.0f)", r.x, r.y, r.w, r.h);
    return buf;
}
}  // namespace

std::vector<std::string> LayoutAudit::check(const UiCanvas& canvas, const std::string& name) {
    std::vector<std::string> problems;
    const GameObject* panel = nullptr;
    bool shown = false;
    UiRect panelRect;
    std::vector<Drawn> texts;
    // The drawn boxes (a widget with a picture, below the panel root) each widget sits in: a text that
    // runs out of its section's box looks as broken as one running out of the panel.
    std::unordered_map<const GameObject*, UiRect> boxes;
    // Climbs from the label's parent and stops below the panel, so the nearest drawn box wins and
    // a picture on the label itself does not count. Null means no box lies between.
    auto sectionOf = [&](const GameObject* o) -> const UiRect* {
        for (const GameObject* p = o->parent(); p && p != panel; p = p->parent()) {
            auto it = boxes.find(p);
            if (it != boxes.end()) return &it->second;
        }
        return nullptr;
    };
    canvas.walk([&](const UiCanvas::Node& n) {
        // Returning false here keeps the other panels out of the checks. The named panel is noted
        // even when hidden, so that missing and hidden can be told apart at the end.
        if (n.obj->parent() == &canvas.gameObject()) {
            if (n.obj->name() != name) return false;
            panel = n.obj;
            panelRect = n.rect;
            shown = n.alpha > 0.0f;
            return shown;
        }
        if (n.alpha <= 0.0f) return false;
        // Noted before the label tests, since a picture without text is still a section for the
        // widgets inside it.
        if (const Image* img = n.obj->getComponent<Image>(); img && img->enabled) boxes[n.obj] = n.rect;
        const Label* l = n.obj->getComponent<Label>();
        if (!l || !l->enabled || l->text.empty()) return true;
        if (n.clipped && n.clip.intersect(n.rect).w <= 0) return true;  // scrolled out of sight
        const int px = static_cast<int>(std::lround(l->fontSize * n.frame.scale));
        // Zero stands for a label that does not wrap, so a wrapping one gets at least 1 even in a
        // very narrow box.
        const int maxWidth = l->wrap ? std::max(1, static_cast<int>(std::floor(n.rect.w))) : 0;
        int tw = 0, th = 0;
        if (!Font::instance().measure(l->text, px, l->richText, maxWidth, tw, th)) return true;
        const std::string path = canvas.pathOf(*n.obj);
        const float w = static_cast<float>(tw), h = static_cast<float>(th);
        if (w > n.rect.w + 1.0f)
            problems.push_back(path + ": text " + std::to_string(tw) + " px wide in a box " +
                               std::to_string(static_cast<int>(n.rect.w)) + " px wide");
        // At 20 px the allowance is 0.3 * 20 + 1 = 7, so a box 24 high takes text up to 31 high.
        if (h > n.rect.h + 0.3f * static_cast<float>(px) + 1.0f)
            problems.push_back(path + ": text " + std::to_string(th) + " px high in a box " +
                               std::to_string(static_cast<int>(n.rect.h)) + " px high");
        // Starts at the box's bottom-left corner and is shifted by the alignment: text 60 wide in
        // a box 100 wide moves 20 when centred and 40 when right-aligned.
        UiRect t{n.rect.x, n.rect.y, w, h};
        if (l->align == Label::Align::Center) t.x += (n.rect.w - w) * 0.5f;
        if (l->align == Label::Align::Right) t.x += n.rect.w - w;
        // Reference y grows upwards: a top-aligned text hangs from the top edge.
        if (l->valign == Label::VAlign::Top) t.y += n.rect.h - h;
        if (l->valign == Label::VAlign::Middle) t.y += (n.rect.h - h) * 0.5f;
        if (n.clipped) t = t.intersect(n.clip);
        // A text sticks out when the part inside is over 1 px smaller than the whole. The section
        // is tried only if the panel holds the text, so one overflow is not reported against both.
        const UiRect in = t.intersect(panelRect);
        if (in.w + 1.0f < t.w || in.h + 1.0f < t.h)
            problems.push_back(path + ": text " + box(t) + " runs out of the panel " + box(panelRect));
        else if (const UiRect* section = sectionOf(n.obj)) {
            const UiRect inSection = t.intersect(*section);
            if (inSection.w + 1.0f < t.w || inSection.h + 1.0f < t.h)
                problems.push_back(path + ": text " + box(t) + " runs out of its box " + box(*section));
        }
        // The glyphs' boxes carry the font's leading; texts closer than that are not yet touching.
        const float lead = 0.12f * static_cast<float>(px);
        // Trimmed only after the checks above, which need the full height. At 20 px, 2.4 comes off
        // each end, so 24 becomes 19.2.
        t.y += lead;
        t.h = std::max(0.0f, t.h - 2 * lead);
        texts.push_back({n.obj, t});
        return true;
    });
    if (!panel) return {"no panel " + name};
    if (!shown) return {name + " is not shown"};
    // Half a pixel of rounding is forgiven: a left edge at 139.6 passes, one at 139.4 is reported.
    if (panelRect.x < kRoomLeft - 0.5f || panelRect.x + panelRect.w > kRoomRight + 0.5f ||
        panelRect.y < kRoomBottom - 0.5f || panelRect.y + panelRect.h > kRoomTop + 0.5f)
        problems.push_back(name + " " + box(panelRect) + " reaches out of the room between the bars " +
                           box({kRoomLeft, kRoomBottom, kRoomRight - kRoomLeft, kRoomTop - kRoomBottom}));
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const Drawn &a = texts[i], &b = texts[j];
            // A label nested inside another is expected to lie over it, so such pairs are no
            // overlap.
            if (b.obj->isSelfOrAncestorOf(a.obj) || a.obj->isSelfOrAncestorOf(b.obj)) continue;
            const UiRect o = a.text.intersect(b.text);
            if (o.w > 1.0f && o.h > 1.0f)
                problems.push_back(canvas.pathOf(*a.obj) + " and " + canvas.pathOf(*b.obj) + " overlap");
        }
    return problems;
}
