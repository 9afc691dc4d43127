/*
 * Loads and saves the window's position, size and fullscreen flag as five numbers on one line of
 * text. load opens the file and leaves the checking to parse, which accepts a line whole or not at
 * all; save writes a line that parse can read.
 */
#include "platform/WindowPlace.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
// Beyond any screen: a larger number is a damaged file, not a window.
constexpr int kMaxCoordinate = 100000;
constexpr int kMaxSide = 16384;
} // namespace

std::optional<WindowPlace> WindowPlace::load(const std::string& path, bool* damaged) {
    std::ifstream in(path);
    // Cleared before the file is checked, so a missing file is not reported as damaged.
    if (damaged) *damaged = false;
    if (!in) return std::nullopt;
    std::optional<WindowPlace> place = parse(in);
    if (!place && damaged) *damaged = true;
    return place;
}

std::optional<WindowPlace> WindowPlace::parse(std::istream& in) {
    std::string line;
    if (!std::getline(in, line) || line.size() > 200) return std::nullopt;
    std::istringstream fields(line);
    WindowPlace place;
    int fullscreen = 0;
    std::string rest;
    // The second read must fail: "10 20 800 600 0" passes, while a sixth word after it rejects the
    // line.
    if (!(fields >> place.x >> place.y >> place.width >> place.height >> fullscreen) || (fields >> rest))
        return std::nullopt;
    const auto within = [](int v, int limit) { return v >= -limit && v <= limit; };
    if (!within(place.x, kMaxCoordinate) || !within(place.y, kMaxCoordinate)) return std::nullopt;
    if (place.width < 1 || place.height < 1 || place.width > kMaxSide || place.height > kMaxSide) return std::nullopt;
    if (fullscreen != 0 && fullscreen != 1) return std::nullopt;
    place.fullscreen = fullscreen == 1;
    return place;
}

bool WindowPlace::save(const std::string& path) const {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << x << ' ' << y << ' ' << width << ' ' << height << ' ' << (fullscreen ? 1 : 0) << '\n';
        // A failed write returns before the rename, so the old file stays as it was. The block
        // closes the stream before the file is renamed.
        if (!out.flush()) return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

} // namespace engine
