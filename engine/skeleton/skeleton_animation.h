// SkeletonAnimation: a node that shows one instance of a skeleton (bones,
// slots, region attachments) and plays its animations on tracks.
//
// Instances made from the same pair of files share one SkeletonAsset; each
// has its own pose and tracks. The load scale multiplies every length of the
// skeleton. Slot colours are the instance's own state: a slot's alpha is a
// float that is never clamped (only drawing clamps a copy) and changes only
// through the game or a colour timeline of that slot. The node advances its
// tracks in its per-frame update while it is in a running scene. A missing
// or malformed file gives an empty skeleton that draws nothing; unknown
// animation names are logged once per name and ignored. An instance may draw
// its figure shifted within the node (setFigureOffset), so one screen can
// seat a shared skeleton differently without touching the shared data.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/render/draw_types.h"
#include "engine/scene/node.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/pose.h"
#include "engine/skeleton/skeleton_asset.h"

namespace pc {

class SkeletonAnimation : public Node {
public:
    // Through the skeleton cache; never null (an empty skeleton on faults).
    static Ptr<SkeletonAnimation> createWithFiles(const std::string& jsonFile, const std::string& atlasFile,
                                                  float scale = 1);
    static Ptr<SkeletonAnimation> createWithAsset(const Ptr<SkeletonAsset>& asset, float scale = 1,
                                                  const std::string& resource = {});
    SkeletonAnimation(Ptr<SkeletonAsset> asset, float scale, std::string resource);
    ~SkeletonAnimation() override;

    // --- tracks -------------------------------------------------------------
    // False (and nothing changes) for an unknown name or a negative track.
    bool setAnimation(int track, const std::string& name, bool loop);
    bool addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    void clearTracks();
    void clearTrack(int track);
    // Seconds; 0 for an unknown name.
    float getAnimationDuration(const std::string& name) const;
    // The animation playing on the track, "" when none.
    std::string getCurrentAnimationName(int track) const;
    // Seconds the track's current animation has played (0 when none).
    double getTrackTime(int track) const;
    const AnimationState& state() const { return state_; }

    // --- pose ---------------------------------------------------------------
    // Every slot of that name (none for an unknown name), in draw order.
    std::vector<Slot*> findSlots(const std::string& name);
    // The first slot of that name, or null.
    Slot* findSlot(const std::string& name);
    Bone* findBone(const std::string& name);
    std::vector<Slot>& getSlots() { return pose_.slots(); }
    const std::vector<Bone>& getBones() const { return pose_.bones(); }
    // Bones from the set-up pose, the tracks applied, world transforms again.
    // Called by update(); public for callers that step the state themselves.
    void updatePose();
    // Moves the drawn figure by `offset` in the node's own units (after the
    // load scale): the drawing and every bone's world transform (so every
    // slot's place) move with it; the node's position does not. Takes effect
    // at once. (0, 0) at creation.
    void setFigureOffset(Vec2 offset);
    Vec2 getFigureOffset() const { return figureOffset_; }
    bool isEmpty() const { return asset_->empty(); }
    const SkeletonAsset& asset() const { return *asset_; }

    // --- node ---------------------------------------------------------------
    void update(float dt) override;
    void onEnter() override;
    void draw(Renderer& r, const Affine& transform, uint32_t flags) override;
    std::string typeName() const override { return "SkeletonAnimation"; }
    std::string resourceName() const override { return resource_; }

private:
    const AnimationData* lookup(const std::string& name);
    void flushBatch(Renderer& r, int page, float globalZ);

    Ptr<SkeletonAsset> asset_;
    float scale_ = 1;
    Vec2 figureOffset_;
    std::string resource_;
    Pose pose_;
    AnimationState state_;
    std::set<std::string> reportedNames_;
    // Draw scratch, kept between frames to avoid reallocating.
    std::vector<Vertex> verts_;
    std::vector<uint16_t> indices_;
};

}  // namespace pc
