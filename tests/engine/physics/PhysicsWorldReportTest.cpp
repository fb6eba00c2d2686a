/*
 * Runs small scenes step by step and checks which objects hear of a collision, a trigger entered
 * or a trigger left, and how often. Logging components on the objects write down each report as
 * the step delivers it, so a log has to be attached before the step whose reports it should catch.
 * Most tests then move, resize, deactivate or destroy something, step again and compare the whole
 * log, which makes a doubled report fail as surely as a missing one. Where two objects' reports
 * must be seen in one order, they share a single global journal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "PhysicsTestScene.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;
using namespace physics_test;

namespace {

class PhysicsWorldReportTest : public PhysicsTest {};

// Writes down whom its trigger overlaps, with the layer of the collider it was told of.
class LayerLog : public Component {
public:
    std::vector<std::string> heard;
    // Names the object the collider itself sits on, which for a child collider differs from the
    // object that carries the body.
    void OnTriggerEnter(Collider& other) override {
        heard.push_back(other.sceneObject().Name() + " on " + std::to_string(other.sceneObject().Layer()));
    }
};

// Shared by components on different objects, so it shows the order of reports across them. It
// outlives a test, and the test that uses it clears it first.
std::vector<std::string> journal;

// Destroys the other party at once when a contact begins.
class Destroyer : public Component {
public:
    // The entry is written before the destruction, because the other object's name cannot be read
    // afterwards.
    void OnCollisionEnter(SceneObject& other) override {
        journal.push_back(sceneObject().Name() + " hit " + other.Name());
        other.scene().DestroyImmediate(other);
    }
};

// Only writes, so a report that still reached this object would show up as a second journal entry.
class JournalLog : public Component {
public:
    void OnCollisionEnter(SceneObject& other) override {
        journal.push_back(sceneObject().Name() + " hit " + other.Name());
    }
};

} // namespace

TEST_F(PhysicsWorldReportTest, AContactIsReportedOnceToBothPartiesWhileItLasts) {
    SceneObject& ground = Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    SceneObject& ball = Ball("Ball", {0, 2, 0}, 0.5f);
    RigidBody& body = ball.AddComponent<RigidBody>();
    ReportLog& groundLog = Log(ground);
    ReportLog& ballLog = Log(ball);

    // Half a second. The ball's lowest point has 1.5 to fall to the ground's top at y = 0, and
    // that takes longer.
    Steps(25);
    EXPECT_TRUE(groundLog.heard.empty()) << "the ball is still falling";
    Steps(125); // lands, then rests for two seconds
    EXPECT_NEAR(ball.transform().Position().y, 0.5f, 0.02f) << "it rests on the ground";
    EXPECT_NEAR(body.Velocity().Length(), 0.0f, 0.05f);
    // One entry after some two seconds of resting contact: a contact that lasts is not reported
    // again.
    EXPECT_EQ(groundLog.heard, (Heard{"collision Ball"}));
    EXPECT_EQ(ballLog.heard, (Heard{"collision Ground"}));
}

TEST_F(PhysicsWorldReportTest, ATriggerHearsEnterAndLeaveOnceEachAtItsEdges) {
    SceneObject& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    SceneObject& ball = Ball("Ball", {-3, 0, 0}, 0.25f);
    RigidBody& body = Body(ball, {3, 0, 0});
    ReportLog& zoneLog = Log(zone);
    ReportLog& ballLog = Log(ball);

    float enteredAt = 0.0f, leftAt = 0.0f;
    // Steps one at a time, so that the ball's position can be read right after the step that added
    // an entry. The log's size before the step tells the enter (0) from the leave (1). At 0.06 a
    // step the ball travels 7.2, from x = -3 to about 4.2, well past the zone.
    for (int i = 0; i < 120; ++i) {
        const size_t before = zoneLog.heard.size();
        Steps(1);
        if (zoneLog.heard.size() > before && before == 0) enteredAt = ball.transform().Position().x;
        if (zoneLog.heard.size() > before && before == 1) leftAt = ball.transform().Position().x;
    }
    EXPECT_EQ(zoneLog.heard, (Heard{"enter Ball", "exit Ball"}));
    EXPECT_TRUE(ballLog.heard.empty()) << "only the trigger's side is told";
    // The ball's surface meets the box at x = -1.25 and leaves it at x = 1.25. A step
    // moves it 0.06, sees the contacts of the pose it began with and reports after moving.
    EXPECT_GT(enteredAt, -1.25f);
    // For example, after 30 steps the ball is at -1.2, the first pose that overlaps. Step 31 sees
    // it and reports with the ball at -1.14, within the two steps of travel allowed here.
    EXPECT_LT(enteredAt, -1.25f + 0.13f);
    EXPECT_GT(leftAt, 1.25f);
    // The leave is given a wider band, three and a half steps of travel.
    EXPECT_LT(leftAt, 1.25f + 0.21f);
    EXPECT_NEAR(body.Velocity().x, 3.0f, 1e-4f) << "a trigger does not push";
}

TEST_F(PhysicsWorldReportTest, DeactivatingOrDestroyingInsideATriggerReportsNoLeave) {
    SceneObject& zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
    SceneObject& ball = Ball("Ball", {0, 0, 0}, 0.5f);
    Body(ball);
    ReportLog& zoneLog = Log(zone);
    Steps(2);
    ASSERT_EQ(zoneLog.heard, (Heard{"enter Ball"}));

    ball.SetActive(false);
    // An exit would appear here as a second entry, since the ball was inside when it went.
    Steps(3);
    EXPECT_EQ(zoneLog.heard, (Heard{"enter Ball"})) << "deactivation is no leave";

    // Back inside: an enter at the next step.
    ball.SetActive(true);
    // Activating reports nothing by itself; the report waits for the step.
    EXPECT_EQ(zoneLog.heard.size(), 1u);
    Steps(1);
    EXPECT_EQ(zoneLog.heard, (Heard{"enter Ball", "enter Ball"}));

    // The trigger itself goes away and comes back around the ball.
    zone.SetActive(false);
    // Deactivating the trigger forgets the pair as well, so the ball counts as new once the zone
    // is back.
    Steps(2);
    zone.SetActive(true);
    Steps(1);
    EXPECT_EQ(zoneLog.heard, (Heard{"enter Ball", "enter Ball", "enter Ball"}));

    scene.Destroy(ball);
    Steps(3);
    EXPECT_EQ(zoneLog.heard.size(), 3u) << "destruction is no leave either";
}

TEST_F(PhysicsWorldReportTest, ABodyLeavingTheWorldLeavesTheOthersInsideATriggerUnheard) {
    SceneObject& zone = Box("Zone", {0, 0, 0}, {8, 4, 8}, true);
    ReportLog& zoneLog = Log(zone);
    SceneObject* balls[3];
    for (int i = 0; i < 3; ++i) {
        // Puts the balls at x = -2, 0 and 2. With a radius of 0.5 they are inside the zone and do
        // not touch one another.
        balls[i] = &Ball("Ball" + std::to_string(i), {2.0f * float(i - 1), 0, 0}, 0.5f);
        Body(*balls[i]);
    }
    Steps(2);
    // Checks only the count, as the order of the three enters is not part of the rule.
    ASSERT_EQ(zoneLog.heard.size(), 3u);
    zoneLog.heard.clear();

    // If removing one body disturbed the whole trigger's pairs, the other two balls would be heard
    // entering or leaving again.
    balls[0]->SetActive(false); // its pairs are forgotten, the others' stay as they were
    Steps(3);
    EXPECT_TRUE(zoneLog.heard.empty());
    // The zone ends at x = 4, so the ball is far outside, and only this pair may end.
    balls[2]->transform().SetPosition({10, 0, 0});
    Steps(2);
    EXPECT_EQ(zoneLog.heard, (Heard{"exit Ball2"}));
}

TEST_F(PhysicsWorldReportTest, AColliderAddedInsideATriggerIsReportedAtTheNextStep) {
    SceneObject& zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
    ReportLog& zoneLog = Log(zone);
    SceneObject& crate = Object("Crate", {0.5f, 0, 0});
    Body(crate);
    Steps(2);
    EXPECT_TRUE(zoneLog.heard.empty()) << "a body without colliders touches nothing";

    // Added without a build scope, to a body that is already in the world and already in the zone.
    // The collider has to join that body without anything having moved.
    crate.AddComponent<BoxCollider>();
    EXPECT_TRUE(zoneLog.heard.empty());
    Steps(1);
    EXPECT_EQ(zoneLog.heard, (Heard{"enter Crate"}));
}

TEST_F(PhysicsWorldReportTest, AGrowingCapsuleMeetsARestingBodyWhenItsRadiusReachesIt) {
    CapsuleCollider* capsule = &CapsuleTrigger("Ripple", {0, 0, 0}, 0.5f, 0.5f);
    ReportLog& rippleLog = Log(capsule->sceneObject());
    SceneObject& crate = Box("Crate", {3, 0, 0}, {1, 1, 1});
    RigidBody& body = Body(crate);
    // Sleep matters here: a body that has stopped being simulated must still be met by a trigger
    // growing towards it.
    Steps(150); // three seconds at rest: long enough for a body to fall asleep
    ASSERT_TRUE(rippleLog.heard.empty());
    ASSERT_EQ(body.Velocity(), Vec3::Zero());

    // The radius set between steps is the one the next step uses.
    float metAt = 0.0f;
    // Stops at the first report, so metAt keeps the radius that caused it.
    for (float radius = 0.6f; radius < 4.0f && rippleLog.heard.empty(); radius += 0.1f) {
        capsule->SetRadius(radius);
        Steps(1);
        metAt = radius;
    }
    EXPECT_EQ(rippleLog.heard, (Heard{"enter Crate"}));
    // The tolerance is smaller than the 0.1 the radius grows by, so meeting the crate at 2.4 or at
    // 2.6 fails.
    EXPECT_NEAR(metAt, 2.5f, 0.06f) << "the crate's near face is 2.5 from the centre";
    // Compared exactly, so even a tiny push would show.
    EXPECT_EQ(body.Velocity(), Vec3::Zero()) << "the trigger does not push it";
}

TEST_F(PhysicsWorldReportTest, AChildColliderIsReportedAsItselfAndAsItsBodys) {
    SceneObject& raft = Object("Raft", {-4, 0, 0});
    SceneObject& deck = Object("Deck", {-4, 0, 0}, &raft.transform());
    deck.SetLayer(3);
    deck.AddComponent<BoxCollider>();
    // The body comes after the child's collider, so the collider has to be attached to it in
    // hindsight; the check on AttachedRigidBody below confirms that.
    RigidBody& body = Body(raft, {4, 0, 0});
    ReportLog& raftLog = Log(raft);
    ReportLog& deckLog = Log(deck);
    SceneObject& zone = Box("Zone", {-1.5f, 0, 0}, {1, 4, 4}, true);
    LayerLog& zoneLog = zone.AddComponent<LayerLog>();
    SceneObject& rock = Box("Rock", {2, 0, 0}, {1, 4, 4});
    ReportLog& rockLog = Log(rock);

    EXPECT_EQ(deck.GetComponent<BoxCollider>()->AttachedRigidBody(), &body);
    // Unhindered, the raft would cover 80 * 0.08 = 6.4 and end at x = 2.4. The deck reaches 0.5
    // ahead of it and meets the rock's face at 1.5, which holds the raft near x = 1.
    Steps(80);
    EXPECT_EQ(zoneLog.heard, (std::vector<std::string>{"Deck on 3"})) << "the trigger is told the collider itself";
    EXPECT_EQ(rockLog.heard, (Heard{"collision Raft"})) << "a collision names the body's object";
    EXPECT_EQ(deckLog.heard, (Heard{"collision Rock"}));
    EXPECT_EQ(raftLog.heard, (Heard{"collision Rock"})) << "the body's object hears its colliders' reports";
    EXPECT_LT(raft.transform().Position().x, 1.0f) << "the rock stopped the raft";
}

TEST_F(PhysicsWorldReportTest, ABodysOwnTriggersHearNeitherItNorEachOther) {
    SceneObject& raft = Box("Raft", {0, 0, 0}, {2, 1, 2});
    Body(raft);
    SceneObject* deck = nullptr;
    SceneObject* rail = nullptr;
    {
        Scene::BuildScope build(scene);
        // The deck fills y from 0 to 1.5 and the raft's own box y from -0.5 to 0.5, so they
        // overlap. The rail's sphere, y from 0.1 to 0.9, cuts into both.
        deck = &Object("Deck", {0, 0.75f, 0}, &raft.transform());
        BoxCollider& box = deck->AddComponent<BoxCollider>();
        box.SetSize({2, 1.5f, 2});
        box.SetTrigger(true);
        rail = &Object("Rail", {0.5f, 0.5f, 0}, &raft.transform());
        SphereCollider& sphere = rail->AddComponent<SphereCollider>();
        sphere.SetRadius(0.4f);
        sphere.SetTrigger(true);
    }
    ReportLog& raftLog = Log(raft);
    ReportLog& deckLog = Log(*deck);
    ReportLog& railLog = Log(*rail);
    // Gives the overlapping parts time to report each other wrongly. The logs are read only at the
    // end, where such a report would be an extra entry.
    Steps(3);
    // Fills y from 1.0 to 1.4, above the rail's top at 0.9 and the raft's at 0.5.
    Box("Rock", {0, 1.2f, 0}, {0.4f, 0.4f, 0.4f}); // inside the deck only
    Steps(3);
    EXPECT_EQ(deckLog.heard, (Heard{"enter Rock"}));
    EXPECT_EQ(raftLog.heard, (Heard{"enter Rock"})) << "the body's object hears its trigger";
    EXPECT_TRUE(railLog.heard.empty());
}

TEST_F(PhysicsWorldReportTest, StaticCollidersNeverReportToEachOther) {
    SceneObject& zone = Box("Zone", {10, 0, 0}, {2, 2, 2}, true);
    SceneObject& wall = Box("Wall", {0, 0, 0}, {2, 2, 2});
    // Spans x from 0 to 1 and so lies within the wall from the start.
    SceneObject& post = Box("Post", {0.5f, 0, 0}, {1, 1, 1});
    ReportLog& zoneLog = Log(zone);
    ReportLog& wallLog = Log(wall);
    ReportLog& postLog = Log(post);
    Steps(2);
    zone.transform().SetPosition({0, 0, 0}); // moved over both
    Steps(3);
    EXPECT_TRUE(zoneLog.heard.empty());
    EXPECT_TRUE(wallLog.heard.empty());
    EXPECT_TRUE(postLog.heard.empty());

    // The same places with a kinematic body on the post do report.
    post.AddComponent<RigidBody>().SetKinematic(true);
    Steps(1);
    EXPECT_EQ(zoneLog.heard, (Heard{"enter Post"}));
    EXPECT_EQ(wallLog.heard, (Heard{"collision Post"}));
    EXPECT_EQ(postLog.heard, (Heard{"collision Wall"}));
}

TEST_F(PhysicsWorldReportTest, AReportWhosePartyDiedMeanwhileIsDropped) {
    // Holds whatever an earlier test in the same run has left.
    journal.clear();
    SceneObject& a = Ball("A", {-1, 0, 0}, 0.5f);
    // The balls start 1 apart and close in by 0.08 a step, so they touch after about 13 of the 30
    // steps.
    Body(a, {2, 0, 0});
    SceneObject& b = Ball("B", {1, 0, 0}, 0.5f);
    Body(b, {-2, 0, 0});
    // A's report comes first (it was made first); B is gone before its own.
    a.AddComponent<Destroyer>();
    b.AddComponent<JournalLog>();
    Steps(30);
    // Were B's own report still delivered, "B hit A" would follow.
    EXPECT_EQ(journal, (std::vector<std::string>{"A hit B"}));
    EXPECT_EQ(scene.Find("B"), nullptr);
    // The ray runs along the line both balls move on, so a B left behind in the world would be hit
    // too.
    for (const RaycastHit& hit : physics.RayCastAll({{-5, 0, 0}, {1, 0, 0}}, 20.0f))
        EXPECT_TRUE(hit.collider && hit.collider->sceneObject().Name() == "A") << "B left the world";
}

TEST_F(PhysicsWorldReportTest, TriggersMeetEveryShapeAtItsSurface) {
    // How far each shape reaches along +x and -x from its object, as made here.
    struct Shape {
        const char* name;
        // Half the shape's extent along x once rotated: 3 / 2 = 1.5 for the lying capsule, and
        // half a unit square's diagonal, about 0.707, for the box turned by 45 degrees. It holds
        // for both sides because the shapes are symmetric.
        float reach;
        Quat rotation;
        std::function<void(SceneObject&)> add;
    };
    const Shape shapes[] = {
        {"sphere", 0.5f, Quat::Identity(), [](SceneObject& o) { o.AddComponent<SphereCollider>().SetRadius(0.5f); }},
        {"upright capsule", 0.5f, Quat::Identity(), [](SceneObject& o) { o.AddComponent<CapsuleCollider>(); }},
        {"lying capsule", 1.5f, Quat::Identity(),
         [](SceneObject& o) {
             CapsuleCollider& c = o.AddComponent<CapsuleCollider>();
             c.SetHeight(3.0f);
             c.SetDirection(Axis::X);
         }},
        {"box", 0.5f, Quat::Identity(), [](SceneObject& o) { o.AddComponent<BoxCollider>(); }},
        {"turned box", 0.5f * std::sqrt(2.0f), Quat::Euler(0, 45, 0),
         [](SceneObject& o) { o.AddComponent<BoxCollider>(); }},
        {"cylinder", 0.5f, Quat::Identity(),
         [](SceneObject& o) { o.AddComponent<CylinderCollider>().SetHeight(1.0f); }},
    };
    // Rotation and shape are set before the scope closes, so the collider enters the world in its
    // final form.
    const auto make = [&](const Shape& shape, const char* name, Vec3 at) -> SceneObject& {
        Scene::BuildScope build(scene);
        SceneObject& o = Object(name, at);
        o.transform().SetRotation(shape.rotation);
        shape.add(o);
        return o;
    };
    // Tries each of the six shapes as the trigger against each as the body, 36 pairs in all, since
    // the contact between two shapes depends on both.
    for (const Shape& t : shapes)
        for (const Shape& b : shapes) {
            const std::string pair = std::string(t.name) + " trigger, " + b.name + " body";
            SceneObject& trigger = make(t, "Trigger", {0, 0, 0});
            // The collider is already in the world as a solid one by now, so this also covers
            // turning it into a trigger before the first step.
            trigger.GetComponent<Collider>()->SetTrigger(true);
            ReportLog& log = Log(trigger);
            // For a sphere trigger and a lying capsule this is 0.5 + 1.5 + 0.03 = 2.03, a gap too
            // small for a sloppy margin to go unnoticed.
            SceneObject& body = make(b, "Body", {t.reach + b.reach + 0.03f, 0, 0});
            Body(body);
            Steps(2);
            EXPECT_TRUE(log.heard.empty()) << pair << " 0.03 apart";
            body.transform().SetPosition({t.reach + b.reach - 0.03f, 0, 0});
            Steps(1);
            EXPECT_EQ(log.heard, (Heard{"enter Body"})) << pair << " overlapping by 0.03";
            body.transform().SetPosition({-(t.reach + b.reach) + 0.03f, 0, 0}); // through to the other side
            // The body jumps from one side to the other between two steps. Both poses overlap by
            // 0.03, so the pair never ends and nothing new is heard.
            Steps(1);
            EXPECT_EQ(log.heard.size(), 1u) << pair << " still inside";
            body.transform().SetPosition({-(t.reach + b.reach) - 0.05f, 0, 0});
            Steps(1);
            EXPECT_EQ(log.heard, (Heard{"enter Body", "exit Body"})) << pair << " out";
            // Both go at once, so the next pair starts in an empty world with a fresh log.
            scene.DestroyImmediate(trigger);
            scene.DestroyImmediate(body);
        }
}

TEST_F(PhysicsWorldReportTest, ARoundTriggerHoldsWhatLiesInsideItsCurveButNotWhatLiesInItsCorners) {
    // A trigger of radius 2 (the capsule 6 tall, its caps from y = 1) around a small
    // upright cylinder whose bounds reach 0.25 along each axis from its centre.
    struct Case {
        const char* where;
        bool capsule;
        Vec3 at;
        // The corner cases are those where the two bounds overlap but the shapes do not. For the
        // sphere, the cylinder's nearest edge is at (1.5, 1.5), which is 2.12 from the centre. For
        // the capsule, it is at (1.25, 2.65), which is 2.07 from the cap's centre at y = 1. Both
        // exceed the radius of 2.
        bool inside;
    } cases[] = {
        {"sphere, at the centre", false, {0, 0, 0}, true},
        {"sphere, near its edge", false, {0, 0, 1.6f}, true},
        {"sphere, in the corner of its bounds", false, {1.75f, 1.75f, 0}, false},
        {"capsule, at the centre", true, {0, 0, 0}, true},
        {"capsule, along its side", true, {1.6f, 0.9f, 0}, true},
        {"capsule, in its top cap", true, {0, 2.6f, 0}, true},
        {"capsule, beside its top cap", true, {1.5f, 2.9f, 0}, false},
    };
    for (const Case& c : cases) {
        SceneObject* trigger = nullptr;
        {
            Scene::BuildScope build(scene);
            trigger = &Object("Trigger", {0, 0, 0});
            if (c.capsule) {
                CapsuleCollider& capsule = trigger->AddComponent<CapsuleCollider>();
                capsule.SetRadius(2.0f);
                capsule.SetHeight(6.0f);
                capsule.SetTrigger(true);
            } else {
                SphereCollider& sphere = trigger->AddComponent<SphereCollider>();
                sphere.SetRadius(2.0f);
                sphere.SetTrigger(true);
            }
        }
        ReportLog& log = Log(*trigger);
        SceneObject* body = nullptr;
        {
            Scene::BuildScope build(scene);
            body = &Object("Body", c.at);
            CylinderCollider& cylinder = body->AddComponent<CylinderCollider>();
            cylinder.SetRadius(0.25f);
            cylinder.SetHeight(0.5f);
        }
        Body(*body);
        Steps(2);
        // Compares the whole log, so an enter followed by a leave in the second step would fail as
        // well.
        EXPECT_EQ(log.heard, c.inside ? Heard{"enter Body"} : Heard{}) << c.where;
        // Clears the scene, or the next case would meet this trigger and body too.
        scene.DestroyImmediate(*trigger);
        scene.DestroyImmediate(*body);
    }
}

TEST_F(PhysicsWorldReportTest, ABodyWhollyInsideALargeTriggerStaysInsideUntilItLeaves) {
    SceneObject& area = Box("Area", {0, 0, 0}, {20, 20, 20}, true);
    // Turned, so that the box's faces do not line up with the axes and its bounds are larger than
    // the box itself.
    area.transform().SetRotation(Quat::Euler(0, 30, 0));
    ReportLog& areaLog = Log(area);
    std::vector<SceneObject*> bodies;
    {
        Scene::BuildScope build(scene);
        SceneObject& capsule = Object("Capsule", {3, 0, 0});
        capsule.AddComponent<CapsuleCollider>();
        bodies.push_back(&capsule);
        SceneObject& crate = Object("Crate", {-3, 0, 2});
        crate.AddComponent<BoxCollider>();
        bodies.push_back(&crate);
    }
    for (SceneObject* o : bodies) Body(*o, {0, 0, 4});
    Steps(1);
    // Sorted because two enters in the same step may come in either order.
    std::sort(areaLog.heard.begin(), areaLog.heard.end());
    EXPECT_EQ(areaLog.heard, (Heard{"enter Capsule", "enter Crate"}));
    areaLog.heard.clear();
    Steps(50); // 4 units along z, still well inside
    EXPECT_TRUE(areaLog.heard.empty());
    // By now the capsule is at about z = 20 and the crate at about 22. The turned box's far side
    // lies less than 14 along either path.
    Steps(200); // out through the far side
    std::sort(areaLog.heard.begin(), areaLog.heard.end());
    EXPECT_EQ(areaLog.heard, (Heard{"exit Capsule", "exit Crate"}));
}

TEST_F(PhysicsWorldReportTest, ATriggerThatShrinksOrMovesOffABodyAtRestInsideItHearsItLeave) {
    // A round trigger, so that the ball stays within its bounds when it no longer holds it.
    SceneObject& ripple = Ball("Ripple", {0, 0, 0}, 10.0f, true);
    SphereCollider& round = *ripple.GetComponent<SphereCollider>();
    ReportLog& rippleLog = Log(ripple);
    SceneObject& ball = Ball("Ball", {3, 0, 3}, 0.5f);
    Body(ball);
    Steps(3);
    EXPECT_EQ(rippleLog.heard, Heard{"enter Ball"});
    rippleLog.heard.clear();

    round.SetRadius(3.5f); // the ball's far side is 4.74 from the centre
    // The ball itself has not moved, so the leave has to come from the trigger's change. Its
    // centre is 4.24 away and its near side 3.74, beyond the radius of 3.5, while its bounds begin
    // at 2.5 on x and z and still overlap the trigger's.
    Steps(2);
    EXPECT_EQ(rippleLog.heard, Heard{"exit Ball"});
    rippleLog.heard.clear();
    // Growing back over the resting ball has to be heard as a new enter.
    round.SetRadius(10.0f);
    Steps(2);
    EXPECT_EQ(rippleLog.heard, Heard{"enter Ball"});
    rippleLog.heard.clear();

    ripple.transform().SetPosition({-4.5f, 0, -4.5f}); // now 10.6 from the ball's centre
    // The ball's near side is 10.1 away, just past the radius of 10, and its bounds are still
    // within the trigger's, which reach 5.5 on x and z.
    Steps(2);
    EXPECT_EQ(rippleLog.heard, Heard{"exit Ball"});
}

TEST_F(PhysicsWorldReportTest, ACapsuleTriggerThatWidensButShortensHearsABodyByItsEndLeave) {
    CapsuleCollider* capsule = &CapsuleTrigger("Ripple", {0, 0, 0}, 1.5f, 8.0f);
    ReportLog& rippleLog = Log(capsule->sceneObject());
    // Sits beside the capsule's straight part, which runs up to 8 / 2 - 1.5 = 2.5, and is 1 from
    // the axis, so it is held at first.
    SceneObject& ball = Ball("Ball", {1, 1.65f, 0}, 0.1f);
    Body(ball);
    Steps(3);
    EXPECT_EQ(rippleLog.heard, Heard{"enter Ball"});
    rippleLog.heard.clear();

    capsule->SetRadius(1.6f); // wider: it holds more across ...
    Steps(2);
    EXPECT_TRUE(rippleLog.heard.empty());
    // ... and shorter: it reaches 1.6 up and no longer holds the ball, which is still
    // within its bounds.
    capsule->SetHeight(3.2f);
    // With a height of twice the radius the capsule is a ball of radius 1.6. The small ball's near
    // side is 1.93 - 0.1 = 1.83 from its centre, though its lowest point at y = 1.55 is still
    // within the bounds.
    Steps(2);
    EXPECT_EQ(rippleLog.heard, Heard{"exit Ball"});
}

TEST_F(PhysicsWorldReportTest, ATriggerInsideABodyHearsItLeaveWhenTheBodyShrinks) {
    SceneObject& crate = Box("Crate", {0, 0, 0}, {10, 10, 10});
    // Kinematic, so it stays in place, yet it is a body and its pair with the trigger is reported.
    Body(crate).SetKinematic(true);
    SceneObject& bell = Ball("Bell", {3, 0, 3}, 0.5f, true);
    ReportLog& bellLog = Log(bell);
    Steps(3);
    EXPECT_EQ(bellLog.heard, Heard{"enter Crate"});
    bellLog.heard.clear();

    crate.GetComponent<BoxCollider>()->SetSize({4, 4, 4}); // 0.91 between the bell and the crate
    // The crate's nearest edge is now at (2, 2) and the bell's centre at (3, 3), 1.41 apart, less
    // the bell's radius of 0.5.
    Steps(2);
    EXPECT_EQ(bellLog.heard, Heard{"exit Crate"});
}

TEST_F(PhysicsWorldReportTest, ABodyPutOutOfARoundTriggerButWithinItsBoundsHearsItLeave) {
    SceneObject& pool = Ball("Pool", {0, 0, 0}, 10.0f, true);
    ReportLog& poolLog = Log(pool);
    SceneObject& ball = Ball("Ball", {3, 0, 3}, 0.5f);
    Body(ball);
    Steps(3);
    EXPECT_EQ(poolLog.heard, Heard{"enter Ball"});
    poolLog.heard.clear();

    // A small move of a body held deep inside must not end the pair or begin it anew.
    ball.transform().SetPosition({3.5f, 0, 3}); // a nudge, still deep inside
    Steps(2);
    EXPECT_TRUE(poolLog.heard.empty());
    // 11.3 from the centre, in the corner of the pool's bounds, so the pair stays in the
    // broadphase.
    ball.transform().SetPosition({8, 0, 8});
    // Here the body moves and the trigger rests. The ball's near side is 10.8 from the centre,
    // outside the radius of 10, while its bounds start at 7.5.
    Steps(2);
    EXPECT_EQ(poolLog.heard, Heard{"exit Ball"});
}
