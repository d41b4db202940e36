/*
 * Turns the canvas's nodes into renderer calls. Each draw makes a Painter for one pass, whose
 * run() walks the nodes, sets the clip for a node, then paints its Image and its Label. Positions
 * go through toWindow, which maps canvas units with y up to window pixels with y down. The Painter
 * remembers the clip of the last node to spare renderer calls, so code that narrows the clip has
 * to put it back before the next node. The text scale is kept between passes and affects labels
 * that do not wrap.
 */
#include "platform/ui/UiPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Font.h"
#include "platform/GameObject.h"
#include "platform/Pictures.h"
#include "platform/Renderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UiCanvas.h"

namespace {

constexpr float kPi = 3.14159265358979f;

struct WinRect {
    float x, y, w, h;
};

class Painter {
  public:
    Painter(const UiCanvas& c, Renderer& r) : canvas_(c), r_(r), s_(c.scale()), off_(c.offset()) {}

    // A canvas rectangle's y is its bottom edge, so its top edge lies kRefH - y - h below the
    // reference top. With scale 2 and no offset, y 100 and h 50 give a window y of (kRefH - 150) *
    // 2 and a height of 100.
    WinRect toWindow(const UiRect& u) const {
        return {off_.x + u.x * s_, off_.y + (UiCanvas::kRefH - u.y - u.h) * s_, u.w * s_, u.h * s_};
    }

    void clipTo(const UiCanvas::Node& n) {
        if (!n.clipped) {
            if (clipOn_) r_.setClip(nullptr);
            clipOn_ = false;
            return;
        }
        const UiRect& c = n.clip;
        // Nodes that share a clip cause one renderer call; clip_ has a meaning only while clipOn_
        // is true.
        if (clipOn_ && c.x == clip_.x && c.y == clip_.y && c.w == clip_.w && c.h == clip_.h) return;
        setClip(c);
        clip_ = c;
        clipOn_ = true;
    }

    void setClip(const UiRect& c) {
        const WinRect w = toWindow(c);
        // Near edges round down and far edges round up, so partly covered pixels stay visible:
        // 10.4 to 20.2 becomes 10 to 21, a width of 11.
        const int x0 = static_cast<int>(std::floor(w.x)), y0 = static_cast<int>(std::floor(w.y));
        const int x1 = static_cast<int>(std::ceil(w.x + w.w)), y1 = static_cast<int>(std::ceil(w.y + w.h));
        const SDL_Rect rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        r_.setClip(&rect);
    }

    // The node's own clip again after a temporary narrower one.
    void restoreClip(const UiCanvas::Node& n) {
        if (n.clipped)
            setClip(n.clip);
        else
            r_.setClip(nullptr);
        // The remembered clip has to match what the renderer now holds, or clipTo would wrongly
        // skip a change for the next node.
        clipOn_ = n.clipped;
        clip_ = n.clip;
    }

    void image(const UiCanvas::Node& n, const Image& img) {
        Color c = img.color;
        if (const auto* b = n.obj->getComponent<UIButton>()) {
            const Color& t = b->button.imageColor;
            c = {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
            // The button's look for the node's interactable state goes on top of the product of
            // both colours; the group alpha follows and fades the result.
            c = UIButton::apply(b->look(n.interactable), c);
        }
        c.a *= n.alpha;
        if (c.a <= 0.0f) return;
        const float fill = std::clamp(img.fillAmount, 0.0f, 1.0f);
        // The fill amount counts only with a fill method; without one the image is drawn whole
        // even at 0.
        if (img.fillMethod != Image::FillMethod::None && fill <= 0.0f) return;
        UiRect u = n.rect;
        SDL_Texture* picture = img.sprite.empty() ? nullptr : Pictures::instance().get(img.sprite);
        // A radial fill cuts plain rectangles only; a picture shows whole.
        if (img.fillMethod == Image::FillMethod::Radial360 && fill < 1.0f && !picture) {
            radial(u, fill, c);
            return;
        }
        bool narrowed = false;
        if (img.fillMethod == Image::FillMethod::Horizontal && fill < 1.0f) {
            if (picture) {
                // A picture is cut by the clip and keeps its full size, as a smaller rectangle
                // would squash it. At fill 0.25 a 200 wide picture shows its left 50 units, while
                // a plain rectangle is simply drawn 50 wide.
                narrowClip(n, {u.x, u.y, u.w * fill, u.h});
                narrowed = true;
            } else {
                u.w *= fill;
            }
        } else if (img.fillMethod == Image::FillMethod::Vertical && fill < 1.0f) {
            if (picture) {
                // The fill rises from the bottom, since y is the lower edge in canvas units.
                narrowClip(n, {u.x, u.y, u.w, u.h * fill});
                narrowed = true;
            } else {
                u.h *= fill;
            }
        }
        const WinRect w = toWindow(u);
        if (picture)
            r_.drawTexture(picture, w.x, w.y, w.w, w.h, c);
        else if (img.cornerRadius > 0)
            r_.fillRoundedRect(w.x, w.y, w.w, w.h, img.cornerRadius * s_ * n.frame.scale, c);
        else
            r_.fillRect(w.x, w.y, w.w, w.h, c);
        // The narrowed clip was set behind clipTo's back, so a following node with the same clip
        // would otherwise inherit it.
        if (narrowed) restoreClip(n);
    }

    void narrowClip(const UiCanvas::Node& n, const UiRect& part) {
        // Intersecting with the node's own clip keeps a partly filled picture from showing outside
        // its scroll view.
        setClip(n.clipped ? n.clip.intersect(part) : part);
    }

    // Clockwise from the top, out to the rectangle's edges.
    void radial(const UiRect& u, float fill, Color c) {
        const WinRect w = toWindow(u);
        const float cx = w.x + w.w * 0.5f, cy = w.y + w.h * 0.5f, hw = w.w * 0.5f, hh = w.h * 0.5f;
        // A full turn has 64 segments and a quarter has 16; a tiny fill still gets one.
        const int segments = std::max(1, static_cast<int>(std::ceil(64 * fill)));
        const SDL_Color col = Renderer::toSdl(c);
        verts_.clear();
        idx_.clear();
        // Vertex 0 is the centre and edge point i is vertex i + 1, so triangle i joins 0, i and i
        // + 1.
        verts_.push_back({{cx, cy}, col, {0, 0}});
        for (int i = 0; i <= segments; ++i) {
            const float a = 2 * kPi * fill * static_cast<float>(i) / static_cast<float>(segments);
            const float dx = std::sin(a), dy = -std::cos(a);  // window y grows downwards
            // Distance along the ray to the left or right side, then to the top or bottom; the
            // nearer one is the edge point. With half sizes 30 and 20 at 45 degrees these are
            // about 42.4 and 28.3, so the ray ends on the top edge. A ray parallel to a pair of
            // sides gets a huge distance instead of a division by zero.
            const float tx = std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e9f;
            const float ty = std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e9f;
            const float t = std::min(tx, ty);
            verts_.push_back({{cx + dx * t, cy + dy * t}, col, {0, 0}});
            if (i > 0) {
                idx_.push_back(0);
                idx_.push_back(i);
                idx_.push_back(i + 1);
            }
        }
        r_.drawGeometry(verts_.data(), static_cast<int>(verts_.size()), idx_.data(),
                        static_cast<int>(idx_.size()));
    }

    void label(const UiCanvas::Node& n, const Label& l) {
        if (l.text.empty()) return;
        const float alpha = l.color.a * n.alpha;
        if (alpha <= 0.0f) return;
        const WinRect w = toWindow(n.rect);
        int px = static_cast<int>(std::lround(l.fontSize * s_ * n.frame.scale));
        if (px <= 0) return;
        if (!l.wrap && UiPainter::textScale() > 1.0f) {
            // Larger for the player's UI scale, then as any shrink-to-fit label: within its width.
            px = UiPainter::scaledPixels(px, w.h, UiPainter::textScale());
            px = UiPainter::fittedPixels(l.text, l.richText, px, w.w);
        } else if (l.shrinkToFit && !l.wrap) {
            px = UiPainter::fittedPixels(l.text, l.richText, px, w.w);
        }
        const Font::Align align = l.align == Label::Align::Left    ? Font::Align::Left
                                  : l.align == Label::Align::Right ? Font::Align::Right
                                                                   : Font::Align::Center;
        // Wrapped text passes at least 1, because 0 is the value passed for text that does not
        // wrap.
        const int maxWidth = l.wrap ? std::max(1, static_cast<int>(std::floor(w.w))) : 0;
        int tw = 0, th = 0;
        // The texture carries the colours; the alpha is a tint, so fades do not render the text again.
        const Color opaque{l.color.r, l.color.g, l.color.b, 1};
        SDL_Texture* t =
            Font::instance().render(r_.sdl(), l.text, px, opaque, l.richText, maxWidth, tw, th, align);
        if (!t) return;
        float x = w.x, y = w.y;
        // Text wider than its box gives a negative difference and hangs over both sides equally:
        // 120 in a box of 100 starts 10 pixels to the left.
        if (l.align == Label::Align::Center) x += (w.w - tw) * 0.5f;
        if (l.align == Label::Align::Right) x += w.w - tw;
        if (l.valign == Label::VAlign::Middle) y += (w.h - th) * 0.5f;
        if (l.valign == Label::VAlign::Bottom) y += w.h - th;
        // Whole pixel positions keep the glyphs sharp, as a fractional one would blend
        // neighbouring pixels.
        r_.drawTexture(t, std::round(x), std::round(y), static_cast<float>(tw), static_cast<float>(th),
                       Color{1, 1, 1, alpha});
    }

    void run() {
        canvas_.walk([this](const UiCanvas::Node& n) {
            if (n.alpha <= 0.0f) return false;  // nothing below can show
            clipTo(n);
            if (const auto* img = n.obj->getComponent<Image>(); img && img->enabled) image(n, *img);
            if (const auto* l = n.obj->getComponent<Label>(); l && l->enabled) label(n, *l);
            return true;
        });
        // The renderer is left without a clip for whatever is drawn next.
        if (clipOn_) r_.setClip(nullptr);
    }

  private:
    const UiCanvas& canvas_;
    Renderer& r_;
    float s_;
    glm::vec2 off_;
    bool clipOn_ = false;
    UiRect clip_;
    // Reused by each radial image of the pass, so their memory is not allocated anew each time.
    std::vector<SDL_Vertex> verts_;
    std::vector<int> idx_;
};

}  // namespace

void UiPainter::draw(const UiCanvas& canvas, Renderer& r) {
    if (!r.isOpen()) return;
    Painter(canvas, r).run();
}

int UiPainter::fittedPixels(const std::string& text, bool rich, int px, float width) {
    // Text width grows about linearly with the size: scale down, then step down until it fits.
    for (int i = 0; i < 8 && px > 4; ++i) {
        int tw = 0, th = 0;
        if (!Font::instance().measure(text, px, rich, 0, tw, th) || static_cast<float>(tw) <= width) return px;
        const int scaled = static_cast<int>(std::floor(static_cast<float>(px) * width / static_cast<float>(tw)));
        // At least one pixel smaller each round, so rounding cannot leave the loop on the same
        // size.
        px = std::max(4, std::min(px - 1, scaled));
    }
    return px;
}

namespace {
float gTextScale = 1.0f;
}

void UiPainter::setTextScale(float scale) {
    gTextScale = std::clamp(scale, 1.0f, 2.0f);
}

float UiPainter::textScale() {
    return gTextScale;
}

int UiPainter::scaledPixels(int px, float height, float scale) {
    const int wanted = static_cast<int>(std::lround(static_cast<float>(px) * scale));
    // A line is about 1.25 of its pixel size high: no taller than the box, and never below the unscaled size.
    const int room = static_cast<int>(std::floor(height / 1.25f));
    // With px 20 and scale 1.5 the wanted size is 30: a box 30 high has room for 24 and gives 24,
    // a box 20 high has room for 16 and keeps 20.
    return std::max(px, std::min(wanted, room));
}
