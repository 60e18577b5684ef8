#include "view/material_tiles.h"

#include <algorithm>

namespace divu::view::bar {

using ClipperLib::Clipper;
using ClipperLib::ClipperOffset;

namespace {

constexpr std::size_t kBatch = 8;

}  // namespace

void MaterialTiles::reset(const Paths& material, double z_min, double z_max, double slice) {
  tiles_.clear();
  cuts_.clear();
  z_min_ = units(z_min);
  slice_ = std::max<cInt>(1, units(slice));
  cInt top = units(z_max);
  Box all = box_of(material);
  for (cInt z = z_min_; z < top; z += slice_) {
    Tile t;
    t.z0 = z;
    t.z1 = std::min(top, z + slice_);
    Clipper c;
    c.AddPaths(material, ClipperLib::ptSubject, true);
    c.AddPath(Path{IntPoint(all.r0 - 1, t.z0), IntPoint(all.r0 - 1, t.z1), IntPoint(all.r1 + 1, t.z1),
                   IntPoint(all.r1 + 1, t.z0)},
              ClipperLib::ptClip, true);
    c.Execute(ClipperLib::ctIntersection, t.paths, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    t.box = box_of(t.paths);
    tiles_.push_back(std::move(t));
  }
}

std::size_t MaterialTiles::first_tile(cInt z) const {
  if (tiles_.empty() || z <= z_min_) return 0;
  return std::min(tiles_.size() - 1, static_cast<std::size_t>((z - z_min_) / slice_));
}

std::size_t MaterialTiles::last_tile(cInt z) const {
  if (tiles_.empty() || z < z_min_) return 0;
  return std::min(tiles_.size() - 1, static_cast<std::size_t>((z - z_min_) / slice_));
}

void MaterialTiles::cut(const Path& polygon) {
  Box b = box_of(polygon);
  if (b.empty() || tiles_.empty() || b.z1 < z_min_) return;
  std::size_t index = cuts_.size();
  bool used = false;
  std::vector<std::size_t> full;
  for (std::size_t i = first_tile(b.z0), last = last_tile(b.z1); i <= last; ++i) {
    if (!tiles_[i].box.overlaps(b)) continue;
    tiles_[i].pending.push_back(index);
    used = true;
    if (tiles_[i].pending.size() >= kBatch) full.push_back(i);
  }
  if (used) cuts_.push_back(polygon);
  // A batch of cuts goes in one operation; more at once would make each
  // operation slower than the batch saves.
  for (std::size_t i : full) flush(tiles_[i]);
}

void MaterialTiles::flush(Tile& tile) {
  if (tile.pending.empty()) return;
  Clipper c;
  c.AddPaths(tile.paths, ClipperLib::ptSubject, true);
  for (std::size_t i : tile.pending) c.AddPath(cuts_[i], ClipperLib::ptClip, true);
  Paths out;
  c.Execute(ClipperLib::ctDifference, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  tile.paths = std::move(out);
  tile.box = box_of(tile.paths);
  tile.pending.clear();
}

Paths MaterialTiles::gathered(cInt z0, cInt z1) {
  Paths all;
  if (tiles_.empty()) return all;
  for (std::size_t i = first_tile(z0), last = last_tile(z1); i <= last; ++i) {
    flush(tiles_[i]);
    all.insert(all.end(), tiles_[i].paths.begin(), tiles_[i].paths.end());
  }
  return all;
}

// What the shape has in common with the material: areas, or for open
// paths the stretches that run inside.
Paths MaterialTiles::common(const Paths& shape, bool open, const Paths& material) {
  Paths out;
  if (material.empty()) return out;
  Clipper c;
  c.AddPaths(shape, ClipperLib::ptSubject, !open);
  c.AddPaths(material, ClipperLib::ptClip, true);
  if (open) {
    ClipperLib::PolyTree tree;
    c.Execute(ClipperLib::ctIntersection, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    Paths lines;
    ClipperLib::OpenPathsFromPolyTree(tree, lines);
    for (Path& l : lines)
      if (l.size() >= 2 && (l.front().X != l.back().X || l.front().Y != l.back().Y)) out.push_back(std::move(l));
    return out;
  }
  Paths areas;
  c.Execute(ClipperLib::ctIntersection, areas, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  for (Path& p : areas)
    if (std::abs(ClipperLib::Area(p)) > 0) out.push_back(std::move(p));
  return out;
}

std::optional<Penetration> MaterialTiles::penetration(const Paths& shape, bool open, double tolerance, double limit,
                                                      Point from) {
  Box b = box_of(shape);
  if (b.empty() || tiles_.empty()) return std::nullopt;
  // First the slices it reaches, as they stand: most rapids are in the air.
  Paths met;
  for (std::size_t i = first_tile(b.z0), last = last_tile(b.z1); i <= last; ++i) {
    Tile& t = tiles_[i];
    if (!t.box.overlaps(b)) continue;
    flush(t);
    if (!t.box.overlaps(b)) continue;
    Paths here = common(shape, open, t.paths);
    met.insert(met.end(), here.begin(), here.end());
  }
  if (met.empty()) return std::nullopt;
  // Then how deep: the material shrunk by a depth that the shape still
  // meets. The slices around are joined first so that their seams do not
  // shrink.
  auto deeper_than = [&](double depth) {
    cInt d = units(depth);
    Paths near = gathered(b.z0 - d - slice_, b.z1 + d + slice_);
    Clipper join;
    join.AddPaths(near, ClipperLib::ptSubject, true);
    Paths whole;
    join.Execute(ClipperLib::ctUnion, whole, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    ClipperOffset shrink;
    shrink.AddPaths(whole, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
    Paths shrunk;
    shrink.Execute(shrunk, -static_cast<double>(d));
    return !common(shape, open, shrunk).empty();
  };
  if (!deeper_than(tolerance)) return std::nullopt;
  double lo = tolerance, hi = std::max(limit, tolerance);
  for (int i = 0; i < 14 && hi - lo > 0.00005; ++i) {
    double mid = (lo + hi) / 2;
    (deeper_than(mid) ? lo : hi) = mid;
  }
  // Where: the point of what it meets nearest to where the move began.
  IntPoint start = grid(from), best = met.front().front();
  auto far = [&](const IntPoint& q) {
    double dz = static_cast<double>(q.X - start.X), dr = static_cast<double>(q.Y - start.Y);
    return dz * dz + dr * dr;
  };
  for (const Path& p : met)
    for (const IntPoint& q : p)
      if (far(q) < far(best)) best = q;
  Penetration p;
  p.depth = lo;
  p.at = point(best);
  return p;
}

Paths MaterialTiles::inside(const Path& shape) {
  Box b = box_of(shape);
  Paths near = gathered(b.z0, b.z1);
  Clipper c;
  c.AddPaths(near, ClipperLib::ptSubject, true);
  c.AddPath(shape, ClipperLib::ptClip, true);
  Paths out;
  c.Execute(ClipperLib::ctIntersection, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  return out;
}

Paths MaterialTiles::material() {
  // Neighbours joined in pairs, then the pairs in pairs: joining slices one
  // by one onto one long outline would walk that outline again each time.
  std::vector<Paths> parts;
  for (Tile& t : tiles_) {
    flush(t);
    parts.push_back(t.paths);
  }
  cuts_.clear();
  if (parts.empty()) return {};
  while (parts.size() > 1) {
    std::vector<Paths> joined;
    for (std::size_t i = 0; i < parts.size(); i += 2) {
      if (i + 1 == parts.size()) {
        joined.push_back(std::move(parts[i]));
        break;
      }
      Clipper c;
      c.AddPaths(parts[i], ClipperLib::ptSubject, true);
      c.AddPaths(parts[i + 1], ClipperLib::ptSubject, true);
      Paths both;
      c.Execute(ClipperLib::ctUnion, both, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
      joined.push_back(std::move(both));
    }
    parts = std::move(joined);
  }
  return parts.front();
}

}  // namespace divu::view::bar
