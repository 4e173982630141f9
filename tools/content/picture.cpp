// Picture scripts: a line-based drawing language with named colours, reusable groups (def/use
// with offset and scale), hard-edged shapes, gradients, outlines, text from fonts and pixel grids.
#include "tools/content/picture.h"

#include <algorithm>
#include <cmath>

#include "platform/base/sjis.h"
#include "platform/base/texts.h"
#include "tools/content/text.h"

namespace wlc {
namespace {

// Maps script coordinates to picture pixels as offset plus scaled value. The default is the
// identity, which PaintPicture passes for the outermost file; nested transforms are built by "use"
// in Run.
struct Transform {
    double ox = 0, oy = 0, s = 1;
    double X(double x) const { return ox + x * s; }
    double Y(double y) const { return oy + y * s; }
};

// Interpreter state for one picture. Run reads the script line by line, resolves words through
// Colour and Nums, and hands transformed coordinates to the shape methods, which write pixels
// through Plot. Included files and used groups run on this same object, so the colours, keys,
// groups, stroke and clip they set stay in force after they return; only the Transform is per
// call. Pixel value 0 means transparent throughout.
struct Painter {
    PictureContext& ctx;
    Image img;
    std::map<std::string, uint32_t> colours;
    // Group bodies are kept as raw lines and parsed again at each use, so a colour name inside a
    // group takes the value it has when the group is used, not when it was defined.
    std::map<std::string, std::vector<std::string>> groups;
    std::map<char, uint32_t> keys;
    uint32_t stroke = Rgb(40, 30, 50);
    // Half-open pixel rectangle: x0 and y0 are inside, x1 and y1 are not. It is empty until a size
    // line sets it, so nothing can be plotted before then, and the clip command keeps it within
    // the image, so a coordinate that passes the test is a valid pixel.
    int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
    std::string error;

    explicit Painter(PictureContext& c) : ctx(c) {}

    // The shape fillers, gradients and text write through here, which is what makes them obey the
    // clip. Writing colour 0 is allowed and erases what was there.
    void Plot(int x, int y, uint32_t c) {
        if (x >= clipX0 && y >= clipY0 && x < clipX1 && y < clipY1) img.Set(x, y, c);
    }

    // Resolves a colour word in a fixed order: "clear", then a defined name, then an r,g,b triple.
    // "clear" therefore cannot be redefined. On failure it sets error and the caller must not
    // paint with c.
    bool Colour(const std::string& w, uint32_t& c) {
        if (w == "clear") {
            c = 0;
            return true;
        }
        const auto it = colours.find(w);
        if (it != colours.end()) {
            c = it->second;
            return true;
        }
        int r, g, b;
        if (std::sscanf(w.c_str(), "%d,%d,%d", &r, &g, &b) == 3) {
            c = Rgb(r, g, b);
            // Only triples need this test: stored names were themselves resolved by this method,
            // so they have passed it already or are "clear".
            if (!SurvivesSixteenBit(c)) {
                error = "colour " + w + " is too dark: it would turn transparent";
                return false;
            }
            return true;
        }
        error = "unknown colour " + w;
        return false;
    }

    // Reads count numbers starting at word from. out is emptied first, and may be left partly
    // filled on failure, so callers index it only after a true result.
    bool Nums(const std::vector<std::string>& w, size_t from, size_t count,
              std::vector<double>& out) {
        out.clear();
        if (w.size() < from + count) {
            error = "too few numbers";
            return false;
        }
        for (size_t i = from; i < from + count; ++i) {
            double v;
            if (!ParseFloat(w[i], v)) {
                error = "not a number: " + w[i];
                return false;
            }
            out.push_back(v);
        }
        return true;
    }

    void FillEllipse(double cx, double cy, double rx, double ry, uint32_t c) {
        // Zero or negative radii, as from a group scaled to nothing, draw nothing; this also keeps
        // the divisions below from dividing by zero.
        if (rx <= 0 || ry <= 0) return;
        for (int y = static_cast<int>(std::floor(cy - ry)) - 1; y <= cy + ry + 1; ++y)
            for (int x = static_cast<int>(std::floor(cx - rx)) - 1; x <= cx + rx + 1; ++x) {
                // A pixel belongs to the ellipse when its centre does. With cx=8 and rx=2, on the
                // middle rows, column 6 has centre 6.5 and dx -0.75 and is painted, while column 5
                // gives -1.25 and is not.
                const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
                if (dx * dx + dy * dy <= 1.0) Plot(x, y, c);
            }
    }

    // Rounds both edges instead of rounding the size, so rectangles that share an edge neither
    // overlap nor leave a gap. Cells 1.5 wide at 0 and 1.5 cover columns 0-1 and then column 2. A
    // cell narrower than a pixel can vanish: 0.5 wide at 0.5 rounds to 1 on both sides.
    void FillRect(double x, double y, double w, double h, uint32_t c) {
        for (int py = static_cast<int>(std::lround(y)); py < std::lround(y + h); ++py)
            for (int px = static_cast<int>(std::lround(x)); px < std::lround(x + w); ++px)
                Plot(px, py, c);
    }

    // p holds x,y pairs already in picture pixels. The polygon closes itself, since j starts at
    // the last point. Inside is decided by the even-odd rule, so where an outline crosses itself
    // the doubly enclosed part stays unpainted.
    void FillPoly(const std::vector<double>& p, uint32_t c) {
        double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
        const size_t n = p.size() / 2;
        for (size_t i = 0; i < n; ++i) {
            minX = std::min(minX, p[2 * i]), maxX = std::max(maxX, p[2 * i]);
            minY = std::min(minY, p[2 * i + 1]), maxY = std::max(maxY, p[2 * i + 1]);
        }
        for (int y = static_cast<int>(std::floor(minY)); y <= maxY; ++y)
            for (int x = static_cast<int>(std::floor(minX)); x <= maxX; ++x) {
                const double px = x + 0.5, py = y + 0.5;
                bool inside = false;
                for (size_t i = 0, j = n - 1; i < n; j = i++) {
                    const double xi = p[2 * i], yi = p[2 * i + 1], xj = p[2 * j], yj = p[2 * j + 1];
                    // The first test holds only if the edge's ends lie on different sides of the
                    // pixel row's centre. That excludes horizontal edges, so yj - yi is never zero
                    // here, and a corner lying exactly on the row is not counted twice when the
                    // outline passes through it.
                    if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi)
                        inside = !inside;
                }
                if (inside) Plot(x, y, c);
            }
    }

    // Paints pixels whose centre is within w/2 of the segment. A horizontal line at y=5 with w=2
    // covers rows 4 and 5, whose centres are 0.5 away.
    void ThickLine(double x1, double y1, double x2, double y2, double w, uint32_t c) {
        const double r = w / 2;
        const double dx = x2 - x1, dy = y2 - y1, len2 = dx * dx + dy * dy;
        for (int y = static_cast<int>(std::floor(std::min(y1, y2) - r)) - 1;
             y <= std::max(y1, y2) + r + 1; ++y)
            for (int x = static_cast<int>(std::floor(std::min(x1, x2) - r)) - 1;
                 x <= std::max(x1, x2) + r + 1; ++x) {
                const double px = x + 0.5, py = y + 0.5;
                double t = len2 > 0 ? ((px - x1) * dx + (py - y1) * dy) / len2 : 0;
                // Clamping t measures beyond the ends from the end point itself, which gives round
                // caps; these also fill the corners where the segments of a path meet. A
                // zero-length line uses t=0 and becomes a disc.
                t = std::clamp(t, 0.0, 1.0);
                const double ex = px - (x1 + t * dx), ey = py - (y1 + t * dy);
                if (ex * ex + ey * ey <= r * r) Plot(x, y, c);
            }
    }

    // Colours the transparent pixels that touch paint on one of four sides, within the clip. Paint
    // outside the clip does not count as a neighbour.
    void OutlinePass(uint32_t c) {
        // Neighbours are read from this snapshot. Reading img instead would let freshly outlined
        // pixels count as paint for later ones. Neighbours that already have colour c are passed
        // over as well, so a second pass in the same colour does not thicken the line, while a
        // pass in another colour adds a new ring.
        Image copy = img;
        for (int y = clipY0; y < clipY1; ++y)
            for (int x = clipX0; x < clipX1; ++x) {
                if (copy.At(x, y) != 0) continue;
                const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
                for (int k = 0; k < 4; ++k)
                    if (nx[k] >= clipX0 && ny[k] >= clipY0 && nx[k] < clipX1 && ny[k] < clipY1 &&
                        copy.At(nx[k], ny[k]) != 0 && copy.At(nx[k], ny[k]) != c) {
                        img.Set(x, y, c);
                        break;
                    }
            }
    }

    // Blends channel by channel, t=0 giving a and t=1 giving b. t must stay within 0 to 1, because
    // a channel outside 0 to 255 would spill into its neighbour when the three are joined.
    static uint32_t Mix(uint32_t a, uint32_t b, double t) {
        auto ch = [&](int shift) {
            const double va = (a >> shift) & 255, vb = (b >> shift) & 255;
            return static_cast<uint32_t>(std::lround(va + (vb - va) * t)) << shift;
        };
        return ch(16) | ch(8) | ch(0);
    }

    void Gradient(double x, double y, double w, double h, uint32_t c1, uint32_t c2, bool vertical,
                  int steps) {
        const int x0 = static_cast<int>(std::lround(x)), y0 = static_cast<int>(std::lround(y));
        const int x1 = static_cast<int>(std::lround(x + w)),
                  y1 = static_cast<int>(std::lround(y + h));
        for (int py = y0; py < y1; ++py)
            for (int px = x0; px < x1; ++px) {
                // Samples at the pixel's centre, so the end colours themselves are not quite
                // reached in a smooth gradient: a height of 4 gives t = 0.125, 0.375, 0.625 and
                // 0.875.
                double t = vertical ? (py - y0 + 0.5) / (y1 - y0) : (px - x0 + 0.5) / (x1 - x0);
                // Cuts the gradient into steps flat bands, the first exactly c1 and the last
                // exactly c2. With a height of 4 and 2 steps the rows get t = 0, 0, 1, 1. A count
                // of 0 or 1 leaves it smooth, which also avoids dividing by zero.
                if (steps > 1) t = std::floor(t * steps) / (steps - 1);
                Plot(px, py, Mix(c1, c2, std::min(t, 1.0)));
            }
    }

    // The mask widened (or narrowed) by factor f, each column sampled linearly between the two
    // source columns nearest its centre.
    static TextMask Stretched(const TextMask& m, double f) {
        TextMask out;
        out.width = std::max(1, static_cast<int>(std::lround(m.width * f)));
        out.height = m.height;
        out.alpha.assign(static_cast<size_t>(out.width) * out.height, 0);
        for (int x = 0; x < out.width; ++x) {
            // Maps the centre of an output column back into the source. With f=2, column 0 maps to
            // -0.25, so x0=-1 and t=0.75: it mixes a quarter of the empty column outside with
            // three quarters of source column 0.
            const double src = (x + 0.5) / f - 0.5;
            const int x0 = static_cast<int>(std::floor(src));
            const double t = src - x0;
            for (int y = 0; y < m.height; ++y) {
                auto at = [&](int sx) -> double {
                    return sx < 0 || sx >= m.width ? 0
                                                   : m.alpha[static_cast<size_t>(y) * m.width + sx];
                };
                out.alpha[static_cast<size_t>(y) * out.width + x] =
                    static_cast<uint8_t>(std::lround(at(x0) * (1 - t) + at(x0 + 1) * t));
            }
        }
        return out;
    }

    // Text: centred in a box by its tight bounds (or left-aligned), filled with a vertical
    // gradient, outlined by dilating its coverage. Over painted pixels the edge is blended;
    // over transparent ones it is cut at half coverage so no dark fringe appears.
    bool Text(const std::map<std::string, std::string>& kv, const std::string& word,
              const Transform& tf) {
        auto get = [&](const std::string& k, const std::string& def) {
            const auto it = kv.find(k);
            return it == kv.end() ? def : it->second;
        };
        // "@Name": a text of the game's table, painted in the context's language and held to its
        // box, which the scenes cut the picture by.
        const bool fromTable = !word.empty() && word[0] == '@';
        // Only table texts look at the context's language. The size.en and stretch.en overrides
        // and the font swap below therefore have no effect on text written in the script itself.
        const bool english = fromTable && ctx.language == Language::English;
        std::string str = word;
        if (fromTable) {
            if (!TableText(word.substr(1), ctx.language, str)) {
                error = "no text " + word.substr(1) + " in the game's text table";
                return false;
            }
            ctx.usedTableText = true;
        }
        double bx, by, bw, bh, size;
        // Without a box all four values are 0, so centred text is centred on the group's origin.
        // The box and the font size follow the transform's scale; ow, dx and dy are plain pixels
        // and do not.
        if (std::sscanf(get("box", "0,0,0,0").c_str(), "%lf,%lf,%lf,%lf", &bx, &by, &bw, &bh) !=
                4 ||
            !ParseFloat(get(english && kv.count("size.en") ? "size.en" : "size", "20"), size)) {
            error = "text needs box=x,y,w,h and size=N";
            return false;
        }
        uint32_t fill, fill2, outline = 0;
        if (!Colour(get("fill", "255,255,255"), fill) ||
            !Colour(get("fill2", get("fill", "255,255,255")), fill2))
            return false;
        const std::string outlineName = get("outline", "");
        if (!outlineName.empty() && !Colour(outlineName, outline)) return false;
        int ow = 0, dx = 0, dy = 0;
        // An outline colour without ow gets a width of 2; without an outline colour the width
        // defaults to 0, which skips the dilation below.
        ParseInt(get("ow", outlineName.empty() ? "0" : "2"), ow);
        ParseInt(get("dx", "0"), dx);
        ParseInt(get("dy", "0"), dy);
        const std::string align = get("align", "center");
        TextMask m;
        const std::string font = get("font", "sans");
        if (!ctx.renderText ||
            !ctx.renderText(english && (font == "jp" || font == "jpp") ? "sans" : font,
                            static_cast<int>(std::lround(size * tf.s)), str, m)) {
            error = "cannot render text \"" + str + "\"";
            return false;
        }
        // stretch=F widens the rendered text F times, keeping its height: letters that fill a
        // square cell while staying low enough for the lines stacked under them.
        double stretch = 1;
        if (!ParseFloat(get(english && kv.count("stretch.en") ? "stretch.en" : "stretch", "1"),
                        stretch) ||
            stretch < 0.25 || stretch > 4) {
            error = "stretch must be a number from 0.25 to 4";
            return false;
        }
        if (stretch != 1) m = Stretched(m, stretch);
        // Bounds of the ink, counting only coverage of 96 or more, so that faint edge pixels do
        // not shift the centring. The starting values are inverted, and maxX stays -1 when no
        // pixel qualifies.
        int minX = m.width, maxX = -1, minY = m.height, maxY = -1;
        for (int y = 0; y < m.height; ++y)
            for (int x = 0; x < m.width; ++x)
                if (m.alpha[static_cast<size_t>(y) * m.width + x] >= 96)
                    minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y),
                    maxY = std::max(maxY, y);
        // Text without ink, such as a space, is not an error; it paints nothing and skips the box
        // checks.
        if (maxX < 0) return true;
        const double X = tf.X(bx), Y = tf.Y(by), W = bw * tf.s, H = bh * tf.s;
        // left is where column 0 of the mask goes, so minX is taken off to place the ink, not the
        // mask. Left-aligned text also moves in by ow so that its outline starts at the box's
        // edge. Centred ink 10 wide in a box 20 wide starts 5 pixels in.
        const int left =
            align == "left" ? static_cast<int>(std::lround(X)) + ow - minX
                            : static_cast<int>(std::lround(X + (W - (maxX - minX + 1)) / 2)) - minX;
        // valign=line places the font's whole line box, so that every glyph of a sheet shares
        // one baseline; otherwise the ink itself is centred. A half pixel rounds up on every
        // row of a sheet alike.
        const bool onLine = get("valign", "") == "line";
        // floor of the value plus 0.5 sends halves up even below zero, where lround goes away from
        // zero: -0.5 becomes 0 here but -1 with lround.
        const int top = onLine
                            ? static_cast<int>(std::floor(Y + (H - m.height) / 2.0 + 0.5))
                            : static_cast<int>(std::lround(Y + (H - (maxY - minY + 1)) / 2)) - minY;
        if (fromTable) {
            // The ink with its outline must lie inside the box across and inside the picture
            // up and down; the scenes cut the picture by these rectangles.
            const int inkLeft = left + minX - ow + dx, inkRight = left + maxX + ow + dx;
            const int inkTop = top + minY - ow + dy, inkBottom = top + maxY + ow + dy;
            const char* language = english ? "English" : "Japanese";
            // The right side is exclusive: a box at x=10 with a width of 20 accepts ink and
            // outline in columns 10 to 29. The shift by dx is included, so moving a text can also
            // push it out.
            if (inkLeft < std::lround(X) || inkRight >= std::lround(X + W)) {
                error = std::string("the ") + language + " text " + word + " \"" + str + "\" is " +
                        std::to_string(inkRight - inkLeft + 1) +
                        " pixels wide with its outline, more than its box's " +
                        std::to_string(static_cast<int>(std::lround(W)));
                return false;
            }
            if (inkTop < 0 || inkBottom >= img.height) {
                error = std::string("the ") + language + " text " + word + " \"" + str + "\" is " +
                        std::to_string(inkBottom - inkTop + 1) +
                        " pixels high with its outline, more than its picture's " +
                        std::to_string(img.height);
                return false;
            }
        }
        // The fill runs from the cap line to the baseline of the face on a line box, from the
        // ink's top to its bottom otherwise.
        const double fillTop = onLine ? 0.17 * m.height : minY;
        const double fillBottom = onLine ? 0.79 * m.height : maxY;
        // Coverage that reads as 0 outside the mask, so the outline loops can probe up to 2*ow
        // beyond its edges.
        auto a = [&](int x, int y) -> int {
            if (x < 0 || y < 0 || x >= m.width || y >= m.height) return 0;
            return m.alpha[static_cast<size_t>(y) * m.width + x];
        };
        // The outline goes down first so that the fill pass finds it under the letters and blends
        // their soft edges into it.
        if (ow > 0) {
            for (int y = -ow; y < m.height + ow; ++y)
                for (int x = -ow; x < m.width + ow; ++x) {
                    bool near = false;
                    // Looks for ink within a rounded disc. The added ow lets the near corners in:
                    // for ow=1 the limit is 2, so diagonal neighbours count; for ow=2 it is 6, so
                    // offset (1,2) with 5 counts and (2,2) with 8 does not.
                    for (int oy = -ow; oy <= ow && !near; ++oy)
                        for (int ox = -ow; ox <= ow && !near; ++ox)
                            if (ox * ox + oy * oy <= ow * ow + ow && a(x + ox, y + oy) >= 96)
                                near = true;
                    if (near) Plot(left + x + dx, top + y + dy, outline);
                }
        }
        for (int y = 0; y < m.height; ++y)
            for (int x = 0; x < m.width; ++x) {
                const int al = a(x, y);
                if (al == 0) continue;
                // Ink only one row high has no range to run over, so it takes the plain fill
                // colour instead of dividing by zero.
                const double t = fillBottom > fillTop
                                     ? std::clamp((y - fillTop) / (fillBottom - fillTop), 0.0, 1.0)
                                     : 0;
                const uint32_t c = Mix(fill, fill2, t);
                const int px = left + x + dx, py = top + y + dy;
                // Plot repeats this test, but it is needed here first because img.At below reads
                // the pixel.
                if (px < clipX0 || py < clipY0 || px >= clipX1 || py >= clipY1) continue;
                const uint32_t under = img.At(px, py);
                if (under != 0)
                    Plot(px, py, Mix(under, c, al / 255.0));
                else if (al >= 128)
                    Plot(px, py, c);
            }
        return true;
    }

    bool Run(const std::vector<std::string>& lines, const Transform& tf, int depth);

    // Names are joined to the context's folder, also for an include inside another file. Each
    // level puts its file name in front of the error, so a message reads from the outer file
    // inwards.
    bool RunFile(const std::string& name, const Transform& tf, int depth) {
        std::vector<std::string> lines;
        if (!ReadLines(ctx.folder + "/" + name, lines)) {
            error = "cannot read " + name;
            return false;
        }
        if (!Run(lines, tf, depth)) {
            error = name + ": " + error;
            return false;
        }
        return true;
    }
};

// Splits words at their first '=', so a value may itself contain one, and a repeated key keeps its
// last value. A word without '=' goes to rest, the last one winning; rest is untouched if there is
// none.
std::map<std::string, std::string> KeyValues(const std::vector<std::string>& w, size_t from,
                                             std::string& rest) {
    std::map<std::string, std::string> kv;
    for (size_t i = from; i < w.size(); ++i) {
        const size_t eq = w[i].find('=');
        if (eq == std::string::npos)
            rest = w[i];
        else
            kv[w[i].substr(0, eq)] = w[i].substr(eq + 1);
    }
    return kv;
}

bool Painter::Run(const std::vector<std::string>& lines, const Transform& tf, int depth) {
    // The picture itself runs at depth 0, and use and include each add one, so twelve levels are
    // allowed. This is what ends a group that uses itself or files that include each other.
    if (depth > 12) {
        error = "groups nest too deep";
        return false;
    }
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::vector<std::string> w = SplitWords(lines[n]);
        if (w.empty()) continue;
        const std::string& op = w[0];
        const std::string where = "line " + std::to_string(n + 1) + ": ";
        std::vector<double> v;
        uint32_t c = 0, c2 = 0;
        bool ok = true;
        // A leading 'o' asks for a stroke around a shape: "orect" is a rect with an outline.
        // "outline" is a command of its own and must not be read as one. Commands compared through
        // op rather than shape have no such form.
        const bool outlined = op.size() > 1 && op[0] == 'o' && op != "outline";
        const std::string shape = outlined ? op.substr(1) : op;
        if (op == "def" && w.size() == 2) {
            std::vector<std::string> body;
            size_t level = 1;
            for (++n; n < lines.size(); ++n) {
                const std::vector<std::string> inner = SplitWords(lines[n]);
                if (!inner.empty() && inner[0] == "def") ++level;
                if (!inner.empty() && inner[0] == "end" && --level == 0) break;
                body.push_back(lines[n]);
            }
            groups[w[1]] = body;
        } else if (op == "use" && w.size() >= 2) {
            // A group must be defined before the line that uses it is run, though a group's body
            // may name one that is defined later, as long as it exists by the time of use.
            const auto it = groups.find(w[1]);
            if (it == groups.end()) {
                error = where + "unknown group " + w[1];
                return false;
            }
            double ox = 0, oy = 0, s = 1;
            if (w.size() >= 4) ok = ParseFloat(w[2], ox) && ParseFloat(w[3], oy);
            if (w.size() >= 5) ok = ok && ParseFloat(w[4], s);
            // The inner offset is placed by the outer transform and the scales multiply. With an
            // outer offset of 10 and scale 2, a use at 3 with scale 0.5 gives offset 16 and scale
            // 1, so the group's x=4 lands on 20.
            Transform inner{tf.X(ox), tf.Y(oy), tf.s * s};
            if (ok && !Run(it->second, inner, depth + 1)) {
                error = where + "in " + w[1] + ": " + error;
                return false;
            }
        } else if (op == "include" && w.size() == 2) {
            ok = RunFile(w[1], tf, depth + 1);
            // RunFile's error already names the file and the line in it, so it is passed on
            // without this line's number.
            if (!ok) return false;
        } else if (op == "size" && w.size() == 3) {
            int W, H;
            ok = ParseInt(w[1], W) && ParseInt(w[2], H) && W > 0 && H > 0 && W <= 4096 && H <= 4096;
            if (ok) {
                // A size line starts a new image and opens the clip to all of it; anything painted
                // before is dropped. The size is in pixels and ignores the transform.
                img = Image(W, H);
                clipX0 = clipY0 = 0, clipX1 = W, clipY1 = H;
            }
        } else if (op == "colour" && w.size() == 3) {
            ok = Colour(w[2], c);
            // Stores the resolved value, so a colour defined from another name keeps its value
            // when that name is later redefined. A failed lookup stores too, but the run stops
            // just below.
            colours[w[1]] = c;
        } else if (op == "key" && w.size() == 3 && w[1].size() == 1) {
            ok = Colour(w[2], c);
            keys[w[1][0]] = c;
        } else if (op == "stroke" && w.size() == 2) {
            ok = Colour(w[1], stroke);
        } else if (op == "clip" && w.size() == 5) {
            ok = Nums(w, 1, 4, v);
            if (ok) {
                // Replaces the earlier clip rather than narrowing it, and stays after the group
                // that set it ends, until noclip, another clip or a size line. Clamping to the
                // image keeps Plot and Text on valid pixels.
                clipX0 = std::max(0, static_cast<int>(std::lround(tf.X(v[0]))));
                clipY0 = std::max(0, static_cast<int>(std::lround(tf.Y(v[1]))));
                clipX1 = std::min(img.width, static_cast<int>(std::lround(tf.X(v[0] + v[2]))));
                clipY1 = std::min(img.height, static_cast<int>(std::lround(tf.Y(v[1] + v[3]))));
            }
        } else if (op == "noclip") {
            clipX0 = clipY0 = 0, clipX1 = img.width, clipY1 = img.height;
        } else if (op == "outline" && w.size() == 2) {
            ok = Colour(w[1], c);
            if (ok) OutlinePass(c);
        } else if (shape == "rect" && w.size() == 6) {
            // The outlined shapes paint a larger copy in the stroke colour and then the shape over
            // it. The extra pixel on each side is added after scaling, so the stroke stays one
            // pixel wide at any scale.
            ok = Nums(w, 1, 4, v) && Colour(w[5], c);
            if (ok && outlined)
                FillRect(tf.X(v[0]) - 1, tf.Y(v[1]) - 1, v[2] * tf.s + 2, v[3] * tf.s + 2, stroke);
            if (ok) FillRect(tf.X(v[0]), tf.Y(v[1]), v[2] * tf.s, v[3] * tf.s, c);
        } else if (shape == "ellipse" && w.size() == 6) {
            ok = Nums(w, 1, 4, v) && Colour(w[5], c);
            if (ok && outlined)
                FillEllipse(tf.X(v[0]), tf.Y(v[1]), v[2] * tf.s + 1, v[3] * tf.s + 1, stroke);
            if (ok) FillEllipse(tf.X(v[0]), tf.Y(v[1]), v[2] * tf.s, v[3] * tf.s, c);
        } else if (shape == "line" && w.size() == 7) {
            ok = Nums(w, 1, 5, v) && Colour(w[6], c);
            if (ok && outlined)
                ThickLine(tf.X(v[0]), tf.Y(v[1]), tf.X(v[2]), tf.Y(v[3]), v[4] * tf.s + 2, stroke);
            if (ok) ThickLine(tf.X(v[0]), tf.Y(v[1]), tf.X(v[2]), tf.Y(v[3]), v[4] * tf.s, c);
        } else if ((shape == "path" || shape == "poly") && w.size() >= 3) {
            const bool isPath = shape == "path";
            double width = 0;
            size_t first = isPath ? 3 : 2;
            // After the colour, and the width for a path, the remaining words must form x,y pairs,
            // so an odd count is refused before any is read.
            ok = Colour(w[isPath ? 2 : 1], c) && (!isPath || ParseFloat(w[1], width)) &&
                 (w.size() - first) % 2 == 0 && Nums(w, first, w.size() - first, v);
            if (ok) {
                for (size_t i = 0; i < v.size(); i += 2)
                    v[i] = tf.X(v[i]), v[i + 1] = tf.Y(v[i + 1]);
                // Pass 0 lays the stroke, pass 1 the colour, and an unoutlined shape starts at 1.
                // The stroke is finished for the whole shape before the colour begins; going
                // segment by segment would draw the stroke of one piece over the colour of the
                // last.
                for (int pass = outlined ? 0 : 1; pass < 2; ++pass) {
                    const uint32_t col = pass == 0 ? stroke : c;
                    if (isPath) {
                        const double wd = width * tf.s + (pass == 0 ? 2 : 0);
                        for (size_t i = 0; i + 3 < v.size(); i += 2)
                            ThickLine(v[i], v[i + 1], v[i + 2], v[i + 3], wd, col);
                    } else {
                        if (pass == 0)
                            for (size_t i = 0; i < v.size(); i += 2) {
                                const size_t j = (i + 2) % v.size();
                                // A 2-pixel line centred on the edge lies half outside the
                                // polygon; the fill of pass 1 covers the inner half and leaves a
                                // one-pixel border. The modulo joins the last point to the first.
                                ThickLine(v[i], v[i + 1], v[j], v[j + 1], 2, col);
                            }
                        FillPoly(v, col);
                    }
                }
            }
        } else if ((op == "vgrad" || op == "hgrad") && (w.size() == 7 || w.size() == 8)) {
            int steps = 0;
            ok = Nums(w, 1, 4, v) && Colour(w[5], c) && Colour(w[6], c2) &&
                 (w.size() == 7 || ParseInt(w[7], steps));
            if (ok)
                Gradient(tf.X(v[0]), tf.Y(v[1]), v[2] * tf.s, v[3] * tf.s, c, c2, op == "vgrad",
                         steps);
        } else if (op == "pixels" && w.size() == 3) {
            ok = Nums(w, 1, 2, v);
            int row = 0;
            // Rows are taken as raw lines because spaces are transparent pixels that must keep
            // their column. The closing line must therefore be exactly "end". n stops on it, and
            // the outer loop steps past it.
            for (++n; ok && n < lines.size() && lines[n] != "end"; ++n, ++row) {
                const std::string& g = lines[n];
                for (size_t col = 0; col < g.size(); ++col) {
                    if (g[col] == '.' || g[col] == ' ') continue;
                    const auto it = keys.find(g[col]);
                    if (it == keys.end()) {
                        // Built with the current n, as the prefix in where still holds the line of
                        // the pixels command.
                        error = "line " + std::to_string(n + 1) + ": unknown pixel key";
                        return false;
                    }
                    // Each character becomes a square of the transform's scale, and FillRect's
                    // edge rounding keeps neighbouring squares joined at fractional scales.
                    const double px = tf.X(v[0] + static_cast<double>(col)), py = tf.Y(v[1] + row);
                    FillRect(px, py, tf.s, tf.s, it->second);
                }
            }
        } else if (op == "text" && w.size() >= 2) {
            std::string str;
            const auto kv = KeyValues(w, 1, str);
            ok = Text(kv, str, tf);
        } else if (op == "glyphs") {
            // A sheet of characters first..last, one per cell, cols per row; the sheet's first
            // cell holds character base (first unless given), so that one sheet may be painted
            // in several runs of characters with their own sizes.
            std::string unused;
            auto kv = KeyValues(w, 1, unused);
            int first = 65, last = 90, cols = 15, cell = 32;
            ParseInt(kv["first"], first);
            ParseInt(kv["last"], last);
            int base = first;
            ParseInt(kv["base"], base);
            // An earlier character would give a negative cell number g below, and so a box off the
            // sheet.
            if (base > first) {
                error = "the sheet's base character comes after its first";
                ok = false;
            }
            ParseInt(kv["cols"], cols);
            ParseInt(kv["cell"], cell);
            std::string skip = kv["skip"];
            for (int ch = first; ok && ch <= last; ++ch) {
                // A skipped character still owns its cell, which is left as it is, so the ones
                // after it keep their places.
                if (skip.find(static_cast<char>(ch)) != std::string::npos) continue;
                const int g = ch - base;
                auto cellKv = kv;
                // With base 65, 15 columns and cells of 32, character 81 is cell 16: column 1 of
                // row 1, so its box is 32,32,32,32. The other options of the line apply to each
                // character unchanged.
                cellKv["box"] = std::to_string((g % cols) * cell) + "," +
                                std::to_string((g / cols) * cell) + "," + std::to_string(cell) +
                                "," + std::to_string(cell);
                ok = Text(cellKv, std::string(1, static_cast<char>(ch)), tf);
            }
        } else if (op == "flipcells" && w.size() == 3) {
            int cw, ch;
            ok = ParseInt(w[1], cw) && ParseInt(w[2], ch) && cw > 0 && ch > 0;
            // Each pixel is fetched from its mirror partner in the cell, which may already have
            // been overwritten in img, so the reading is done from a copy. The command works on
            // the whole image, without regard to clip or transform.
            const Image src = img;
            for (int y = 0; ok && y < img.height; ++y)
                for (int x = 0; x < img.width; ++x) {
                    const int cellX = x / cw * cw;
                    // With cells 32 wide, column 5 takes column 26 and column 33 takes column 62.
                    // In a cell cut off by the right edge, a column whose partner would lie
                    // outside the image keeps its pixel.
                    const int mx = cellX + (cw - 1 - (x - cellX));
                    if (mx < img.width) img.Set(x, y, src.At(mx, y));
                }
        } else if (op == "paste" && (w.size() == 4 || w.size() == 8)) {
            // Only pictures already finished by PaintPicture with this context can be pasted,
            // under the same name they were painted by, so the order of painting matters.
            const auto it = ctx.done.find(w[1]);
            if (it == ctx.done.end()) {
                error = where + "picture " + w[1] + " is not painted yet";
                return false;
            }
            // The source rectangle is x, y, width and height in the other picture's own pixels;
            // with the short form it is the whole picture.
            std::vector<double> src = {0, 0, double(it->second.width), double(it->second.height)};
            ok = Nums(w, 2, 2, v) && (w.size() == 4 || Nums(w, 4, 4, src));
            if (w.size() == 8) Nums(w, 4, 4, src), Nums(w, 2, 2, v);
            for (int y = 0; ok && y < src[3]; ++y)
                for (int x = 0; x < src[2]; ++x) {
                    const uint32_t p =
                        it->second.At(static_cast<int>(src[0]) + x, static_cast<int>(src[1]) + y);
                    // Transparent source pixels are left out, so what is already painted shows
                    // through instead of being erased.
                    if (p == 0) continue;
                    FillRect(tf.X(v[0] + x), tf.Y(v[1] + y), tf.s, tf.s, p);
                }
        } else {
            error = where + "cannot read \"" + lines[n] + "\"";
            return false;
        }
        if (!ok) {
            error = where + (error.empty() ? "cannot read \"" + lines[n] + "\"" : error);
            return false;
        }
        // Tested after the command has run, so that an include may supply the size line itself. A
        // drawing command that came too early has changed no pixel, because the clip is still
        // empty.
        if (img.width == 0 && op != "size" && op != "colour" && op != "def" && op != "include" &&
            op != "key" && op != "stroke") {
            error = where + "the first drawing command needs a size line before it";
            return false;
        }
    }
    return true;
}

} // namespace

// Searches the name table in order; the index found is also the TextId, so both must list the
// texts in the same order. The text is converted from Shift-JIS to UTF-8. An unknown name returns
// false and leaves utf8 as it was.
bool TableText(const std::string& name, Language language, std::string& utf8) {
    for (int i = 0; i < kTextCount; i++)
        if (name == kTextNames[static_cast<size_t>(i)]) {
            utf8 = SjisToUtf8(TextIn(language, static_cast<TextId>(i)));
            return true;
        }
    return false;
}

// Runs the script called name in the context's folder. On failure image is untouched and nothing
// is added to context.done, so a half-painted picture cannot be pasted by a later one.
bool PaintPicture(PictureContext& context, const std::string& name, Image& image,
                  std::string& error) {
    Painter p(context);
    if (!p.RunFile(name, Transform{}, 0)) {
        error = p.error;
        return false;
    }
    // A script made only of definitions, or an empty one, runs without error but yields no
    // picture; Run's own check lets those commands pass without a size.
    if (p.img.width == 0) {
        error = name + ": no size line";
        return false;
    }
    image = p.img;
    context.done[name] = image;
    return true;
}

} // namespace wlc
