/*
 * Implements the arithmetic behind the engine's scalars, vectors, quaternions and matrices.
 * Functions keep no state; the SmoothDamp pair carries its motion between calls in the caller's
 * velocity. Rotations build on one another: Euler multiplies AngleAxis turns, LookRotation goes
 * through a basis, and RotateTowards measures with Angle and then steps with Slerp. TRS turns such
 * a rotation into a column-major matrix. Degenerate input mostly gets a fixed answer, such as a
 * zero vector or the identity, instead of a division by zero.
 */
#include "engine/core/Math.h"

#include <algorithm>

namespace engine {

// The tolerance grows with the larger magnitude: near 1000 it is about 0.001. The tiny constant
// floor lets 0 equal 0, as the comparison is strict. Against exactly 0, even 1e-6 counts as
// different.
bool Maths::Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-37f * 8.0f);
}

float Maths::MoveTowards(float current, float target, float maxDelta) {
    // Returns target itself within the last step, so repeated calls end on it exactly and do not
    // swing around it.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// Pass the same velocity variable on each call. From 0 towards 10 at rest, with smoothTime 1 and
// deltaTime 0.5, x is 1 and e about 0.368, so output is about 2.63 and velocity about 7.37.
float Maths::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed) {
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limits the distance the spring sees, which caps its speed. With the default infinite
    // maxSpeed nothing is clamped.
    const float change = Clamp(current - target, -maxChange, maxChange);
    // Moves the working target to match the clamped change; the real one stays in originalTarget
    // for the overshoot test.
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    // Never pass a target that stands still.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        // Drops the leftover speed so the next call starts at rest; the test avoids 0 / 0 when
        // deltaTime is zero.
        velocity = deltaTime > 0.0f ? (output - originalTarget) / deltaTime : 0.0f;
    }
    return output;
}

Vec2 Vec2::Normalized() const {
    const float len = Length();
    return len > Maths::Epsilon ? *this / len : Vec2{};
}

Vec2 Vec2::Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * Maths::Clamp01(t); }

bool Vec2::Approximately(Vec2 a, Vec2 b, float tolerance) { return (a - b).SqrLength() <= tolerance * tolerance; }

Vec3 Vec3::Normalized() const {
    const float len = Length();
    return len > Maths::Epsilon ? *this / len : Vec3{};
}

Vec3 Vec3::Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * Maths::Clamp01(t); }

Vec3 Vec3::MoveTowards(Vec3 current, Vec3 target, float maxDistanceDelta) {
    const Vec3 delta = target - current;
    const float dist = delta.Length();
    // The zero test matters when maxDistanceDelta is negative, since the first test then fails and
    // delta / dist would divide by zero.
    if (dist <= maxDistanceDelta || dist == 0.0f) return target;
    return current + delta / dist * maxDistanceDelta;
}

Vec3 Vec3::ClampLength(Vec3 v, float maxLength) {
    const float sqr = v.SqrLength();
    // Compares squares, so the root is taken only for vectors that are too long. An infinite
    // maxLength passes v through.
    if (sqr <= maxLength * maxLength) return v;
    return v / std::sqrt(sqr) * maxLength;
}

// The scalar spring applied to whole vectors: the speed limit acts on the length of the change,
// not on each axis, so direction is kept.
Vec3 Vec3::SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vec3 originalTarget = target;
    const Vec3 change = ClampLength(current - target, maxSpeed * smoothTime);
    target = current - change;
    const Vec3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * e;
    Vec3 output = target + (change + temp) * e;
    // A vector has no single sign to compare, so a positive dot product between the way to the
    // target and the remainder past it marks an overshoot.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        velocity = deltaTime > 0.0f ? (output - originalTarget) / deltaTime : Vec3{};
    }
    return output;
}

bool Vec3::Approximately(Vec3 a, Vec3 b, float tolerance) { return (a - b).SqrLength() <= tolerance * tolerance; }

// The axis may have any non-zero length. A quaternion stores half the angle: 90 degrees about +y
// gives (0, 0.707, 0, 0.707).
Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    const Vec3 n = axis.Normalized();
    const float half = degrees * Maths::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(Vec3 d) {
    // The rightmost factor acts first, so the order of this product is what makes the turn Z, then
    // X, then Y.
    return AngleAxis(d.y, Vec3::Up()) * AngleAxis(d.x, Vec3::Right()) * AngleAxis(d.z, Vec3::Forward());
}

namespace {
// Rotation from an orthonormal basis given as the images of +x, +y and +z.
Quat FromBasis(Vec3 x, Vec3 y, Vec3 z) {
    const float m00 = x.x, m11 = y.y, m22 = z.z;
    const float trace = m00 + m11 + m22;
    Quat q;
    // Each branch divides by s, four times the component it takes from the diagonal. A positive
    // trace means w is above 0.5; otherwise the largest of x, y and z is used, so s stays well
    // away from zero. A half turn about +y has trace -1 and takes the m11 branch with s = 4.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(y.z - z.y) / s, (z.x - x.z) / s, (x.y - y.x) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (y.x + x.y) / s, (z.x + x.z) / s, (y.z - z.y) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(y.x + x.y) / s, 0.25f * s, (z.y + y.z) / s, (z.x - x.z) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(z.x + x.z) / s, (z.y + y.z) / s, 0.25f * s, (x.y - y.x) / s};
    }
    return q.Normalized();
}
} // namespace

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 z = forward.Normalized();
    if (z.SqrLength() == 0.0f) return Identity();
    Vec3 x = Vec3::Cross(up, z);
    // When up is parallel to forward their cross product vanishes, so another axis stands in.
    // Looking straight up uses Forward; the 0.9 limit avoids choosing an axis almost parallel to
    // z.
    if (x.SqrLength() < 1e-10f) x = Vec3::Cross(std::fabs(z.z) < 0.9f ? Vec3::Forward() : Vec3::Right(), z);
    x = x.Normalized();
    // The true up is rebuilt from z and x, so the basis is orthonormal even if the given up was
    // slanted.
    return FromBasis(x, Vec3::Cross(z, x), z);
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
    const Vec3 a = from.Normalized(), b = to.Normalized();
    const float d = Vec3::Dot(a, b);
    if (d > 0.999999f) return Identity();
    // For opposite directions the general formula below shrinks to zero, so this makes a half turn
    // about an axis perpendicular to a. Right serves unless a lies along it, then Up.
    if (d < -0.999999f) {
        Vec3 axis = Vec3::Cross(Vec3::Right(), a);
        if (axis.SqrLength() < 1e-6f) axis = Vec3::Cross(Vec3::Up(), a);
        return AngleAxis(180.0f, axis);
    }
    const Vec3 c = Vec3::Cross(a, b);
    // Cross product and 1 + cosine are the half-angle quaternion times a common factor, which
    // normalising removes. Right to up gives (0, 0, 1, 1), hence 90 degrees about +z.
    return Quat{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quat Quat::Normalized() const {
    const float len = std::sqrt(x * x + y * y + z * z + w * w);
    if (len < Maths::Epsilon) return Identity();
    return {x / len, y / len, z / len, w / len};
}

Quat Quat::Lerp(Quat a, Quat b, float t) {
    t = Maths::Clamp01(t);
    // q and -q are the same rotation; flipping b makes the blend take the shorter way.
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    t = Maths::Clamp01(t);
    float cosTheta = Dot(a, b);
    if (cosTheta < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    // Below about 1.8 degrees between the quaternions, sin(theta) is too small to divide by well,
    // and a straight blend is almost the same. This also keeps a cosine rounded above 1 out of
    // acos.
    if (cosTheta > 0.9995f) return Lerp(a, b, t);
    const float theta = std::acos(cosTheta);
    const float sa = std::sin((1.0f - t) * theta) / std::sin(theta);
    const float sb = std::sin(t * theta) / std::sin(theta);
    return Quat{a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb}.Normalized();
}

float Quat::Angle(Quat a, Quat b) {
    // The absolute value treats q and -q as equal, and the cap stops rounding from making acos
    // return NaN.
    const float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    // The dot product is the cosine of half the angle: 0.707 gives 45 degrees, doubled to 90.
    return 2.0f * std::acos(d) * Maths::Rad2Deg;
}

Quat Quat::RotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle <= maxDegrees || angle == 0.0f) return to;
    // The fraction of the whole turn allowed now: 30 of 90 degrees gives t = 1/3.
    return Slerp(from, to, maxDegrees / angle);
}

bool Quat::Approximately(Quat a, Quat b, float toleranceDegrees) { return Angle(a, b) <= toleranceDegrees; }

Vec3 Quat::EulerAngles() const {
    // The rotation matrix of Y * X * Z: its row 1, column 2 is -sin(x).
    const float r02 = 2.0f * (x * z + w * y), r12 = 2.0f * (y * z - w * x), r22 = 1.0f - 2.0f * (x * x + y * y);
    const float r10 = 2.0f * (x * y + w * z), r11 = 1.0f - 2.0f * (x * x + z * z);
    const float r00 = 1.0f - 2.0f * (y * y + z * z), r20 = 2.0f * (x * z - w * y);
    Vec3 e;
    const float sx = Maths::Clamp(-r12, -1.0f, 1.0f);
    e.x = std::asin(sx);
    // Near a pitch of 90 degrees either way, Y and Z turn about the same axis and cannot be told
    // apart. The other branch puts the whole turn into y and leaves z at 0.
    if (std::fabs(sx) < 0.9999f) {
        e.y = std::atan2(r02, r22);
        e.z = std::atan2(r10, r11);
    } else {
        e.y = std::atan2(-r20, r00);
        e.z = 0.0f;
    }
    auto wrap = [](float rad) {
        float deg = rad * Maths::Rad2Deg;
        deg = std::fmod(deg, 360.0f);
        if (deg < 0.0f) deg += 360.0f;
        // A tiny negative angle plus 360 can round to 360 itself; returning 0 keeps the range
        // half-open.
        return deg >= 359.9999f ? 0.0f : deg;
    };
    return {wrap(e.x), wrap(e.y), wrap(e.z)};
}

// The product applies o first, then this rotation. Swapping the operands generally changes the
// result.
Quat Quat::operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Expands q v q⁻¹ into two cross products. It holds for unit quaternions only; other lengths
// distort the vector.
Vec3 Quat::operator*(Vec3 v) const {
    const Vec3 u{x, y, z};
    const Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
}

Mat4 Mat4::TRS(Vec3 t, Quat r, Vec3 s) {
    // Each column is the image of a scaled axis, so scale acts first, then rotation, then
    // translation.
    const Vec3 x = r * Vec3{s.x, 0, 0}, y = r * Vec3{0, s.y, 0}, z = r * Vec3{0, 0, s.z};
    Mat4 m;
    m.m[0] = x.x, m.m[1] = x.y, m.m[2] = x.z, m.m[3] = 0;
    m.m[4] = y.x, m.m[5] = y.y, m.m[6] = y.z, m.m[7] = 0;
    m.m[8] = z.x, m.m[9] = z.y, m.m[10] = z.z, m.m[11] = 0;
    m.m[12] = t.x, m.m[13] = t.y, m.m[14] = t.z, m.m[15] = 1;
    return m;
}

// Clip space follows OpenGL (depth -1..1); the view looks along +z, so the z row is
// positive where a right-handed projection would negate it.
Mat4 Mat4::Perspective(float fovYDegrees, float aspect, float n, float f) {
    const float t = 1.0f / std::tan(fovYDegrees * Maths::Deg2Rad * 0.5f);
    Mat4 m;
    // A new Mat4 is the identity, and its 1 in the bottom right corner would otherwise add to w.
    for (float& v : m.m) v = 0.0f;
    m.At(0, 0) = t / aspect;
    m.At(1, 1) = t;
    // With the next entry, maps n to -1 and f to 1 after the divide. For n = 1 and f = 3 the
    // entries are 2 and -3: z = 3 gives 3 / 3 = 1.
    m.At(2, 2) = (f + n) / (f - n);
    m.At(2, 3) = -2.0f * f * n / (f - n);
    // Copies view depth into w, so MultiplyPoint's divide makes distant things smaller.
    m.At(3, 2) = 1.0f;
    return m;
}

// Maps each range linearly onto -1..1 and leaves w at 1. With l = 0 and r = 4, x is halved and
// shifted by -1. Each pair of limits must differ.
Mat4 Mat4::Orthographic(float l, float r, float b, float t, float n, float f) {
    Mat4 m;
    m.At(0, 0) = 2.0f / (r - l);
    m.At(1, 1) = 2.0f / (t - b);
    m.At(2, 2) = 2.0f / (f - n);
    m.At(0, 3) = -(r + l) / (r - l);
    m.At(1, 3) = -(t + b) / (t - b);
    m.At(2, 3) = -(f + n) / (f - n);
    return m;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    // Results go to a separate matrix, so both operands stay intact while they are read.
    Mat4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k) s += At(row, k) * o.At(k, col);
            r.At(row, col) = s;
        }
    return r;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    const float x = At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3);
    const float y = At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3);
    const float z = At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3);
    const float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
    // For affine matrices w is 1 and the divide changes nothing. A w of 0 has no finite point, so
    // the undivided values are returned.
    return w != 0.0f ? Vec3{x / w, y / w, z / w} : Vec3{x, y, z};
}

Vec3 Mat4::MultiplyVector(Vec3 v) const {
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z, At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

float Mat4::Determinant3() const {
    return At(0, 0) * (At(1, 1) * At(2, 2) - At(1, 2) * At(2, 1)) -
           At(0, 1) * (At(1, 0) * At(2, 2) - At(1, 2) * At(2, 0)) +
           At(0, 2) * (At(1, 0) * At(2, 1) - At(1, 1) * At(2, 0));
}

// Builds the transposed cofactors in inv, then divides them by the determinant. A uniform scale of
// 2 has inv[0] = 4 and det = 8, giving 0.5.
Mat4 Mat4::Inverse() const {
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
              a[8] * a[2] * a[5];
    // Reuses the cofactors: row 0 of inv times column 0 of this matrix is the determinant.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 r;
    // A singular matrix yields the identity, with no other sign of failure.
    if (det == 0.0f) return r;
    det = 1.0f / det;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] * det;
    return r;
}

} // namespace engine
