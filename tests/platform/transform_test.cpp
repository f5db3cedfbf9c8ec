// Transforms, Euler angles and the shared numeric helpers.
#include <gtest/gtest.h>

#include <vector>

#include "platform/game.h"

namespace rc {
namespace {

// Pins down the conventions that poses and numeric helpers share: angles in degrees, +z forward,
// +x right, +y up. Tests that need objects build their own Runtime, so no scene, list of moved
// objects or random state passes from one to the next. Expected values are worked out by hand,
// taken from a second route to the same pose, or computed by a local copy of the damping formula.
// Vectors are compared component by component with an absolute tolerance.
void ExpectVec(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Euler, RoundTripsAndWrapsIntoZeroTo360) {
  struct Case { Vec3 in, out; };
  const Case cases[] = {
      {{0, 90, 0}, {0, 90, 0}},
      {{0, -90, 0}, {0, 270, 0}},  // yaws come back in [0, 360)
      {{30, 45, 10}, {30, 45, 10}},
      {{-20, 200, -5}, {340, 200, 355}},
      {{0, 720, 0}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
    // The comparison is not modulo 360: a zero angle that came back as 359.999 would fail although
    // it is nearly the same rotation.
    ExpectVec(QuatToEuler(EulerToQuat(c.in)), c.out, 2e-3f);
  }
}

TEST(Euler, PositiveYawTurnsForwardTowardRight) {
  ExpectVec(EulerToQuat(Vec3(0, 90, 0)) * Vec3(0, 0, 1), Vec3(1, 0, 0));
  // Positive pitch tips the nose down, positive roll turns right toward up.
  ExpectVec(EulerToQuat(Vec3(90, 0, 0)) * Vec3(0, 0, 1), Vec3(0, -1, 0));
  ExpectVec(EulerToQuat(Vec3(0, 0, 90)) * Vec3(1, 0, 0), Vec3(0, 1, 0));
}

TEST(Transform, HierarchyConvertsPointsAndDirections) {
  Runtime rt;
  Object& parent = rt.CreateObject("p");
  parent.set_position(Vec3(10, 0, 0));
  parent.set_euler_angles(Vec3(0, 90, 0));
  parent.set_local_scale(Vec3(2));
  Object& child = rt.CreateObject("c", &parent);
  child.set_local_position(Vec3(0, 0, 1));
  // Scale, then rotation, then translation: (0, 0, 1) doubles to (0, 0, 2), the yaw of 90 turns it
  // to (2, 0, 0), and the parent's position makes it (12, 0, 0).
  ExpectVec(child.position(), Vec3(12, 0, 0));
  ExpectVec(parent.InverseTransformPoint(child.position()), Vec3(0, 0, 1));
  // Directions take only the rotation: the result keeps length 1 despite the parent's scale of 2
  // and its offset.
  ExpectVec(parent.TransformDirection(Vec3(0, 0, 1)), Vec3(1, 0, 0));
  ExpectVec(parent.InverseTransformDirection(Vec3(1, 0, 0)), Vec3(0, 0, 1));
  child.set_position(Vec3(10, 4, 0));
  // The world offset from the parent is (0, 4, 0); a yaw leaves it alone and the scale of 2 halves
  // it.
  ExpectVec(child.local_position(), Vec3(0, 2, 0));
  EXPECT_NEAR(child.euler_angles().y, 90.0f, 1e-3f);

  // Re-parenting keeps the world pose unless asked otherwise.
  Object& other = rt.CreateObject("o");
  child.SetParent(&other);
  ExpectVec(child.position(), Vec3(10, 4, 0));
  // With false the local values stay and the world pose jumps instead, here to (10, 8, -20).
  child.SetParent(&parent, false);
  ExpectVec(child.local_position(), Vec3(10, 4, 0));
}

TEST(Transform, WorldPoseInOneWalkMatchesPositionAndRotation) {
  // Three levels, turned and moved at each; with and without a scaled level
  // (a scaled parent takes the point-by-point way).
  struct Case {
    const char* name;
    Vec3 middle_scale;
  };
  for (const Case& c : {Case{"unscaled", Vec3(1.0f)}, Case{"scaled", Vec3(2.0f, 0.5f, 1.0f)}}) {
    SCOPED_TRACE(c.name);
    Runtime rt;
    Object& root = rt.CreateObject("root");
    root.SetPositionAndRotation(Vec3(5, 1, -3), EulerToQuat(Vec3(10, 40, -5)));
    Object& middle = rt.CreateObject("middle");
    middle.SetParent(&root, false);
    middle.set_local_position(Vec3(1, 2, 3));
    middle.set_local_rotation(EulerToQuat(Vec3(0, -70, 20)));
    middle.set_local_scale(c.middle_scale);
    Object& leaf = rt.CreateObject("leaf");
    leaf.SetParent(&middle, false);
    leaf.set_local_position(Vec3(-0.8f, -0.4f, 1.5f));
    leaf.set_local_rotation(EulerToQuat(Vec3(15, 5, 0)));
    for (const Object* o : {&root, &middle, &leaf}) {
      Vec3 p;
      Quat q;
      o->GetWorldPose(p, q);
      ExpectVec(p, o->position(), 1e-5f);
      // q and -q are the same rotation, so the sign of the dot product must not matter.
      EXPECT_NEAR(std::abs(glm::dot(q, o->rotation())), 1.0f, 1e-6f);
    }
  }
}

TEST(Transform, WritesListTheObjectAsMovedOnceUntilTaken) {
  // The physics reads only this list: every kind of write must be on it.
  struct Row {
    const char* why;
    // Only the parent row uses the second object; the lambdas capture nothing, which lets them
    // convert to plain function pointers.
    void (*write)(Object& o, Object& other);
  };
  const Row rows[] = {
      {"local position", [](Object& o, Object&) { o.set_local_position(Vec3(1.0f)); }},
      {"local rotation", [](Object& o, Object&) { o.set_local_rotation(YawToQuat(10.0f)); }},
      {"local scale", [](Object& o, Object&) { o.set_local_scale(Vec3(2.0f)); }},
      {"world position", [](Object& o, Object&) { o.set_position(Vec3(3.0f)); }},
      {"world rotation", [](Object& o, Object&) { o.set_rotation(YawToQuat(20.0f)); }},
      {"the same values", [](Object& o, Object&) { o.set_local_position(o.local_position()); }},
      {"layer", [](Object& o, Object&) { o.set_layer(5); }},
      {"parent", [](Object& o, Object& other) { o.SetParent(&other, false); }},
      {"written twice", [](Object& o, Object&) {
         o.set_position(Vec3(1.0f));
         o.LookAt(Vec3(0.0f, 0.0f, 10.0f));
       }},
  };
  for (const Row& row : rows) {
    Runtime rt;
    Object& o = rt.CreateObject("Moved");
    rt.CreateObject("Child", &o);
    Object& other = rt.CreateObject("Other");
    std::vector<Object*> moved;
    rt.TakeMovedObjects(moved);  // the writes of the set-up
    rt.TakeMovedObjects(moved);
    EXPECT_TRUE(moved.empty()) << "taken: " << row.why;
    row.write(o, other);
    rt.TakeMovedObjects(moved);
    // Exact equality also rules out the child, whose world pose moved with its parent, and the new
    // parent in the SetParent row.
    EXPECT_EQ(moved, std::vector<Object*>{&o}) << "once, without its child: " << row.why;
    // The vector still holds &o here, so this passes only if taking replaces its contents rather
    // than appending.
    rt.TakeMovedObjects(moved);
    EXPECT_TRUE(moved.empty()) << row.why;
  }
}

TEST(Transform, ADestroyedObjectLeavesTheListOfMovedObjects) {
  Runtime rt;
  Object& a = rt.CreateObject("A");
  Object& b = rt.CreateObject("B");
  std::vector<Object*> moved;
  rt.TakeMovedObjects(moved);
  a.set_position(Vec3(1.0f));
  b.set_position(Vec3(2.0f));
  // The object is already on the list when it is destroyed; as the list hands out raw pointers, an
  // entry left behind would dangle.
  rt.Destroy(a);
  rt.Frame();  // destroyed at the end of the frame
  rt.TakeMovedObjects(moved);
  EXPECT_EQ(moved, std::vector<Object*>{&b});
}

TEST(Transform, LookAtUsesTheUpVector) {
  Runtime rt;
  Object& cam = rt.CreateObject("cam");
  cam.set_position(Vec3(0, 5, -10));
  cam.LookAt(Vec3(0, 5, 0));
  ExpectVec(cam.forward(), Vec3(0, 0, 1));
  ExpectVec(cam.up(), Vec3(0, 1, 0));
  cam.LookAt(Vec3(10, 5, -10), Vec3(0, 1, 0));
  ExpectVec(cam.forward(), Vec3(1, 0, 0));
  // Right is up cross forward: (0, 1, 0) x (1, 0, 0) = (0, 0, -1).
  ExpectVec(cam.right(), Vec3(0, 0, -1));
  // The view direction is parallel to the y axis, so crossing it with an up vector along y gives
  // zero and no sideways axis.
  cam.LookAt(Vec3(0, 0, -10));  // straight down: still a valid rotation
  ExpectVec(cam.forward(), Vec3(0, -1, 0));
  EXPECT_NEAR(glm::length(cam.rotation()), 1.0f, 1e-5f);
}

// The damped approach, step by step as the formula gives it.
float Reference(float current, float target, float& v, float T, float dt) {
  // A critically damped spring, with e standing in for exp(-x). For T = 0.3 and dt = 1/60, x is
  // 0.111 and e about 0.895; from rest at 0 toward 10 the first step lands near 0.056.
  const float w = 2.0f / T, x = w * dt;
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float c = current - target;
  const float t = (v + w * c) * dt;
  // t has to be computed from the old velocity before this overwrites it; the caller passes the
  // new v to its next step.
  v = (v - w * t) * e;
  return target + (c + t) * e;
}

TEST(DampedApproach, MatchesTheFormulaAndNeverPassesTheTarget) {
  float v = 0.0f, vr = 0.0f, x = 0.0f, xr = 0.0f;
  for (int i = 0; i < 30; ++i) {
    x = DampedApproach(x, 10.0f, v, 0.3f, 1.0f / 60.0f);
    xr = Reference(xr, 10.0f, vr, 0.3f, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(x, xr);
    EXPECT_LE(x, 10.0f);
  }
  // A velocity that would carry it past the target stops exactly there.
  float fast = 100.0f;
  // Unclamped, the formula would give about 15.04 here: t is 9.93 and e about 0.513, so 10 + 9.83
  // * 0.513.
  EXPECT_EQ(DampedApproach(9.9f, 10.0f, fast, 0.3f, 0.1f), 10.0f);
  EXPECT_EQ(fast, 0.0f);
  // The smoothing time has a floor instead of dividing by zero.
  float v0 = 0.0f;
  EXPECT_TRUE(std::isfinite(DampedApproach(0.0f, 1.0f, v0, 0.0f, 0.02f)));
}

TEST(DampedApproach, AngleFormTakesTheShortWayRound) {
  float v = 0.0f;
  // The difference is taken as +20 rather than -340; by the formula above one step reaches about
  // 350.35.
  const float r = DampedApproachAngle(350.0f, 10.0f, v, 0.2f, 0.02f);
  EXPECT_GT(r, 350.0f);  // toward 370, not back down toward 10
  EXPECT_GT(v, 0.0f);
}

TEST(Interpolation, ClampsItsParameter) {
  EXPECT_FLOAT_EQ(Lerp(2.0f, 4.0f, 0.5f), 3.0f);
  EXPECT_FLOAT_EQ(Lerp(2.0f, 4.0f, -1.0f), 2.0f);
  EXPECT_FLOAT_EQ(Lerp(2.0f, 4.0f, 7.0f), 4.0f);
  const Quat a = EulerToQuat(Vec3(0, 0, 0)), b = EulerToQuat(Vec3(0, 90, 0));
  // At the midpoint a normalised linear blend and a spherical one agree, so 45 does not tell which
  // is used.
  EXPECT_NEAR(QuatToEuler(Lerp(a, b, 0.5f)).y, 45.0f, 1e-3f);
  EXPECT_NEAR(QuatToEuler(Lerp(a, b, 3.0f)).y, 90.0f, 1e-3f);
}

TEST(Random, SeededRunsRepeatAndStayInRange) {
  RuntimeOptions seeded;
  seeded.seed = 7;
  Runtime a(seeded);
  std::vector<float> first;
  for (int i = 0; i < 100; ++i) first.push_back(a.RandomRange(0.3f, 0.5f));
  Runtime b(seeded);
  // Exact equality holds only while both loops draw with the same bounds, in the same order and
  // from the first draw on.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(b.RandomRange(0.3f, 0.5f), first[static_cast<size_t>(i)]);
  bool low = false, high = false;
  // With 2000 draws over three integers, missing an end is practically impossible, and the fixed
  // seed keeps the outcome the same on each run.
  for (int i = 0; i < 2000; ++i) {
    const float r = b.RandomRange(5.0f, 2.0f);  // bounds in either order
    EXPECT_GE(r, 2.0f);
    EXPECT_LE(r, 5.0f);
    const int k = b.RandomRangeInt(1, 3);
    EXPECT_GE(k, 1);
    EXPECT_LE(k, 3);
    low |= k == 1;
    high |= k == 3;
  }
  EXPECT_TRUE(low && high);  // both ends of the closed range occur
}

}  // namespace
}  // namespace rc
