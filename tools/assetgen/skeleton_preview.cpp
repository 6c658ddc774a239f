// Set-up pose drawing: bone world transforms from the JSON, each slot's
// attachment cut from its atlas page and painted with the slot's alpha.
#include "tools/assetgen/skeleton_preview.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/files.h"

namespace pc::assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Region {
    std::string page;
    double x, y, w, h;
};

// Reads the fourth number of an array or the last two digits of an eight-digit hex string:
// "ffffff00" gives 0 and "ffffff80" gives 128 / 255, about 0.5. Other forms count as opaque.
double slotAlpha(const nlohmann::json& slot) {
    if (!slot.contains("color")) return 1.0;
    const auto& c = slot["color"];
    if (c.is_array() && c.size() == 4) return c[3].get<double>();
    if (c.is_string() && c.get<std::string>().size() == 8)
        return std::stoi(c.get<std::string>().substr(6), nullptr, 16) / 255.0;
    return 1.0;
}

// Cairo puts each new step in front of the earlier ones, so a point is scaled first, then rotated,
// then moved. Missing fields leave the point unchanged.
cairo_matrix_t local(const nlohmann::json& j) {
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, j.value("x", 0.0), j.value("y", 0.0));
    cairo_matrix_rotate(&m, j.value("rotation", 0.0) * kPi / 180);
    cairo_matrix_scale(&m, j.value("scaleX", 1.0), j.value("scaleY", 1.0));
    return m;
}

}  // namespace

cairo_surface_t* previewSkeleton(const std::string& dir, const std::string& jsonName,
                                 const std::string& atlasName, int size, bool everySlot) {
    namespace fs = std::filesystem;
    std::string text, atlasText;
    // An unreadable file or, below, malformed JSON gives null before any surface exists, so
    // nothing needs freeing.
    if (!Files::readAll((fs::path(dir) / jsonName).string(), text) ||
        !Files::readAll((fs::path(dir) / atlasName).string(), atlasText))
        return nullptr;
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return nullptr;

    std::map<std::string, Region> regions;
    std::map<std::string, cairo_surface_t*> pages;
    std::istringstream in(atlasText);
    std::string line, page;
    // Lines of another kind, such as the "#" heading, are ignored. Each region remembers the page
    // named last before it.
    while (std::getline(in, line)) {
        std::istringstream w(line);
        std::string kind, name;
        Region r{};
        if (!(w >> kind)) continue;
        if (kind == "page" && w >> page) {
            pages[page] = cairo_image_surface_create_from_png((fs::path(dir) / page).string().c_str());
        } else if (kind == "region" && w >> name >> r.x >> r.y >> r.w >> r.h) {
            r.page = page;
            regions[name] = r;
        }
    }
    std::map<std::string, cairo_matrix_t> world;
    for (const auto& b : doc.value("bones", nlohmann::json::array())) {
        cairo_matrix_t m = local(b), parent;
        std::string p = b.value("parent", "");
        // A bone's own transform applies first, then its parent's world transform. A parent listed
        // after its child is not found here, and the child is then placed like a root.
        if (world.count(p)) {
            parent = world[p];
            cairo_matrix_multiply(&m, &m, &parent);
        }
        world[b.value("name", "")] = m;
    }

    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(out);
    // The picture spans 1400 skeleton units. At size 700 the scale is 0.5 and the origin lands at
    // (350, 680), 40 units above the bottom edge.
    double scale = size / 1400.0;
    for (const auto& s : doc.value("slots", nlohmann::json::array())) {
        // `everySlot` shows slots hidden by their alpha, such as the wet fur, but those with a
        // null attachment, such as the tongue, are still skipped.
        double alpha = everySlot ? 1.0 : slotAlpha(s);
        if (alpha <= 0 || !s.contains("attachment") || !s["attachment"].is_string()) continue;
        for (const auto& a : s.value("attachments", nlohmann::json::array())) {
            if (a.value("name", "") != s["attachment"].get<std::string>()) continue;
            auto reg = regions.find(a.value("region", a.value("name", "")));
            if (reg == regions.end() || !pages.count(reg->second.page)) continue;
            const Region& r = reg->second;
            cairo_save(cr);
            cairo_translate(cr, size / 2.0, size - 40 * scale);
            cairo_scale(cr, scale, -scale);  // skeleton y points up
            cairo_matrix_t bone = world[s.value("bone", "")], att = local(a);
            cairo_transform(cr, &bone);
            cairo_transform(cr, &att);
            double w = a.value("width", r.w), h = a.value("height", r.h);
            // The second flip cancels the one above for the picture alone, so it is upright while
            // its place still counts y upwards. The factors stretch the region to the attachment's
            // size, such as 88 / 110 = 0.8.
            cairo_scale(cr, w / r.w, -h / r.h);  // the picture's top at +y
            cairo_rectangle(cr, -r.w / 2, -r.h / 2, r.w, r.h);
            cairo_clip(cr);
            // Shifts the whole page so that the region's centre lies on the origin; the clip hides
            // the rest of the page.
            cairo_set_source_surface(cr, pages[r.page], -r.w / 2 - r.x, -r.h / 2 - r.y);
            cairo_paint_with_alpha(cr, alpha);
            cairo_restore(cr);
        }
    }
    cairo_destroy(cr);
    // The pages are shared by the slots, so they are released only after all painting. The
    // returned surface belongs to the caller.
    for (auto& [name, surface] : pages) cairo_surface_destroy(surface);
    return out;
}

}  // namespace pc::assetgen
