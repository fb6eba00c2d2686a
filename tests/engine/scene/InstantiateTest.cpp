/*
 * Copies a small object tree with Instantiate and checks the names, layer, positions, fields and
 * references of the result. A test component with two references and a number is registered first,
 * and its static counter shows when the creation handlers run.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/scene/TypeRegistry.h"

using namespace engine;

namespace {

class Pointer : public Component {
public:
    Ref<SceneObject> target;
    Ref<Pointer> partner;
    float speed = 1.0f;
    // Shared by all instances and never reset, so the test compares differences and not totals.
    static inline int created = 0;
    void OnCreate() override { ++created; }
};

} // namespace

template <> struct engine::Fields<Pointer> {
    static void Declare(TypeBuilder<Pointer>& t) {
        t.Field("target", &Pointer::target).Field("partner", &Pointer::partner).Field("speed", &Pointer::speed);
    }
};

TEST(InstantiateTest, CopiesTheTreeAndPointsInnerReferencesAtTheCopy) {
    TypeRegistry::Get().Register<Pointer>("Pointer");
    Engine engine;
    Scene& scene = engine.scene();
    SceneObject& outside = scene.CreateObject("outside");
    SceneObject& original = scene.CreateObject("boat");
    original.SetLayer(3);
    SceneObject& mast = scene.CreateObject("mast", &original.transform());
    mast.transform().SetLocalPosition({0, 2, 0});
    Pointer& p = original.AddComponent<Pointer>();
    Pointer& q = mast.AddComponent<Pointer>();
    p.target = &mast;
    // This reference and the one to the mast point inside the copied tree, while the mast's own
    // target lies outside it.
    p.partner = &q;
    p.speed = 4.0f;
    q.target = &outside;

    SceneObject& parent = scene.CreateObject("parent");
    parent.transform().SetPosition({10, 0, 0});
    const int createdBefore = Pointer::created;
    SceneObject& copy = scene.Instantiate(original, &parent.transform());

    EXPECT_EQ(copy.Name(), "boat");
    EXPECT_EQ(copy.Layer(), 3);
    EXPECT_EQ(copy.transform().Parent(), &parent.transform());
    ASSERT_EQ(copy.transform().ChildCount(), 1);
    SceneObject& copyMast = copy.transform().GetChild(0)->sceneObject();
    // The copy keeps its local position under the new parent, so the parent's x of 10 carries
    // through to the mast.
    EXPECT_NEAR(copyMast.transform().Position().x, 10.0f, 1e-5f);
    Pointer* cp = copy.GetComponent<Pointer>();
    Pointer* cq = copyMast.GetComponent<Pointer>();
    ASSERT_TRUE(cp && cq);
    EXPECT_NE(cp, &p);
    EXPECT_EQ(cp->target.Get(), &copyMast);
    EXPECT_EQ(cp->partner.Get(), cq);
    EXPECT_EQ(cq->target.Get(), &outside) << "references out of the tree stay";
    EXPECT_FLOAT_EQ(cp->speed, 4.0f);
    // One component on the boat and one on the mast make two.
    EXPECT_EQ(Pointer::created, createdBefore + 2) << "instantiation runs the creation handlers at once";
    EXPECT_NE(cp->GetInstanceID(), p.GetInstanceID());
}
