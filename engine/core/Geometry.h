/*
 * Plain value types whose operations return new values, so nothing here owns memory or shares
 * state. Transforms carry points and rectangles from one space to another: after() folds two
 * mappings into one and inverse() turns a mapping round. A mapped rectangle comes back as an
 * upright box, so rotation can enlarge it. The rectangle tests rely on sizes that are not
 * negative.
 */
#pragma once
// Points, sizes, rectangles and 2D affine transforms, in design points.
// Coordinates have their origin at the bottom left, y grows upwards.
#include <algorithm>
#include <cmath>

namespace mw {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  Vec2 operator*(float s) const { return {x * s, y * s}; }
  bool operator==(Vec2 o) const { return x == o.x && y == o.y; }
  bool operator!=(Vec2 o) const { return !(*this == o); }
};
using Point = Vec2;

struct Size {
  float width = 0, height = 0;
  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  bool operator==(Size o) const { return width == o.width && height == o.height; }
};

struct Rect {
  Vec2 origin;
  Size size;
  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  float getMinX() const { return origin.x; }
  float getMaxX() const { return origin.x + size.width; }
  float getMidX() const { return origin.x + size.width / 2; }
  float getMinY() const { return origin.y; }
  float getMaxY() const { return origin.y + size.height; }
  float getMidY() const { return origin.y + size.height / 2; }
  // Edges included: a point on the border is inside.
  bool containsPoint(Vec2 p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
  }
  bool intersectsRect(const Rect& r) const {
    // Strict comparisons: rectangles that only share an edge or a corner still intersect.
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
             r.getMaxY() < getMinY());
  }
  // Smallest rectangle holding both.
  Rect unionWith(const Rect& r) const {
    // An empty rectangle still counts as a point: Rect() joined with Rect(5, 5, 2, 2) gives
    // Rect(0, 0, 7, 7).
    float x0 = std::min(getMinX(), r.getMinX()), y0 = std::min(getMinY(), r.getMinY());
    float x1 = std::max(getMaxX(), r.getMaxX()), y1 = std::max(getMaxY(), r.getMaxY());
    return Rect(x0, y0, x1 - x0, y1 - y0);
  }
  bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct AffineTransform {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static AffineTransform identity() { return {}; }
  static AffineTransform make(float a, float b, float c, float d, float tx, float ty) {
    AffineTransform t;
    t.a = a; t.b = b; t.c = c; t.d = d; t.tx = tx; t.ty = ty;
    return t;
  }
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // The axis-aligned box around the four mapped corners of r.
  Rect apply(const Rect& r) const {
    // All four corners are needed, since rotation can make any of them the extreme one. A quarter
    // turn (a=0, b=1, c=-1, d=0) takes Rect(0, 0, 4, 2) to Rect(-2, 0, 2, 4).
    Vec2 p[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                 apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) {
      x0 = std::min(x0, q.x); x1 = std::max(x1, q.x);
      y0 = std::min(y0, q.y); y1 = std::max(y1, q.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
  }
  // this applied after `inner`: result(p) = this(inner(p)).
  AffineTransform after(const AffineTransform& inner) const {
    // Order matters: moving by 10 after scaling by 2 takes x=3 to 16, while scaling after moving
    // gives 26.
    return make(a * inner.a + c * inner.b, b * inner.a + d * inner.b,
                a * inner.c + c * inner.d, b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty);
  }
  AffineTransform inverse() const {
    float det = a * d - b * c;
    // A zero scale flattens the plane and cannot be undone; identity avoids the division by zero
    // and leaves points unchanged.
    if (det == 0) return identity();
    float inv = 1.0f / det;
    // The offset is undone in the inverted axes: scale 2 with tx=10 gives scale 0.5 with tx=-5, so
    // 16 maps back to 3.
    return make(d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv);
  }
};

}  // namespace mw
