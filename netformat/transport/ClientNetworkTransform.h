#pragma once
// Replication of a car's transform: the owner sends its pose as "snt" states whenever it moves
// beyond small thresholds; every other copy buffers the states it receives and follows them one
// network tick behind the server's time. Rotations travel as Euler angles in degrees in the
// convention of Engine::Quaternion (z first, then x, then y; each angle in [0, 360)), converted
// with Quaternion::Euler and eulerAngles().
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/net/Net.h"
#include "engine/objects/Objects.h"
#include "netformat/ByteArray.h"
#include "netformat/transport/BufferedLinearInterpolator.h"
#include "netformat/transport/TransformReplicator.h"

namespace TQNetwork {

class GameNetProcess;

/// The transform replicator of one car, registered with the network process under its id.
class ClientNetworkTransform : public TransformReplicator {
public:
    /// One replicated pose with the flags of what it carries.
    struct NetworkTransformState {
        static constexpr int k_InLocalSpaceBit = 0;
        static constexpr int k_PositionXBit = 1;
        static constexpr int k_PositionYBit = 2;
        static constexpr int k_PositionZBit = 3;
        static constexpr int k_RotAngleXBit = 4;
        static constexpr int k_RotAngleYBit = 5;
        static constexpr int k_RotAngleZBit = 6;
        static constexpr int k_ScaleXBit = 7;
        static constexpr int k_ScaleYBit = 8;
        static constexpr int k_ScaleZBit = 9;
        static constexpr int k_TeleportingBit = 10;

        std::uint16_t m_Bitset = 0;
        float PositionX = 0, PositionY = 0, PositionZ = 0;  // m
        float RotAngleX = 0, RotAngleY = 0, RotAngleZ = 0;  // degrees
        float ScaleX = 0, ScaleY = 0, ScaleZ = 0;
        double SentTime = 0;  // the sender's network time when the state changed (s)

        /// Whether flag `bit` is set.
        bool GetFlag(int bit) const { return (m_Bitset & (1u << bit)) != 0; }
        /// Sets or clears flag `bit`.
        void SetFlag(int bit, bool value) {
            m_Bitset = static_cast<std::uint16_t>(value ? m_Bitset | (1u << bit) : m_Bitset & ~(1u << bit));
        }
        bool InLocalSpace() const { return GetFlag(k_InLocalSpaceBit); }
        bool IsTeleportingNextFrame() const { return GetFlag(k_TeleportingBit); }

        /// Position (m), rotation angles (degrees) and scale as 3-vectors.
        Engine::Vector3 Position() const { return {PositionX, PositionY, PositionZ}; }
        void SetPosition(const Engine::Vector3& v) { std::tie(PositionX, PositionY, PositionZ) = std::tuple(v.x, v.y, v.z); }
        Engine::Vector3 Rotation() const { return {RotAngleX, RotAngleY, RotAngleZ}; }
        void SetRotation(const Engine::Vector3& v) { std::tie(RotAngleX, RotAngleY, RotAngleZ) = std::tuple(v.x, v.y, v.z); }
        Engine::Vector3 Scale() const { return {ScaleX, ScaleY, ScaleZ}; }
        void SetScale(const Engine::Vector3& v) { std::tie(ScaleX, ScaleY, ScaleZ) = std::tuple(v.x, v.y, v.z); }

        /// Writes the wire form: SentTime (f64), the bitset (u16), then one f32 per set flag 1 to 9
        /// in flag order; returns `buffer`.
        Entities::Data::ByteArray& NetworkDeserialize(Entities::Data::ByteArray& buffer) const;
        /// Reads the wire form back; values whose flags are clear keep theirs. Throws
        /// Exceptions::NWCodecError, leaving the state unchanged, when the data is too short
        /// for its flagged values or holds a value that is not finite.
        void NetworkSerialize(Entities::Data::ByteArray& buffer);
    };

    ClientNetworkTransform();

    std::string ID;                   // the transform id
    bool m_HasSentLastValue = false;  // the settled state was sent again after the last change
    Engine::Ref<Engine::NetworkManager> networkManager;
    BufferedLinearInterpolatorFloat m_PositionXInterpolator, m_PositionYInterpolator, m_PositionZInterpolator;
    BufferedLinearInterpolatorQuaternion m_RotationInterpolator;
    BufferedLinearInterpolatorFloat m_ScaleXInterpolator, m_ScaleYInterpolator, m_ScaleZInterpolator;
    std::vector<BufferedLinearInterpolatorFloat*> m_AllFloatInterpolators;  // position X, Y, Z, scale X, Y, Z
    Engine::Ref<Engine::GameObject> m_Transform;
    int m_LastSentTick = 0;  // local network tick of the last change sent
    bool SyncPositionX = true, SyncPositionY = true, SyncPositionZ = true;
    bool SyncRotAngleX = true, SyncRotAngleY = true, SyncRotAngleZ = true;
    bool SyncScaleX = true, SyncScaleY = true, SyncScaleZ = true;
    float PositionThreshold = 0.001f;  // m
    float RotAngleThreshold = 0.01f;   // degrees
    float ScaleThreshold = 0.01f;
    bool InLocalSpace = false;                               // replicate relative to the parent
    bool Interpolate = true;                                 // receivers interpolate, else they take each value as it is
    bool CanCommitToTransform = false;                       // this side owns the transform and sends it
    NetworkTransformState m_ReplicatedNetworkState;          // the last state sent or received
    NetworkTransformState m_LocalAuthoritativeNetworkState;  // owner: the state built from the transform
    NetworkTransformState m_LastSentState;                   // owner: the state of the last change sent
    bool isInit = false;
    bool isSync = false;  // replication runs
    // The network process to register with and send through; the current one when not set.
    GameNetProcess* session = nullptr;

    /// Binds the component to its object and process and registers it under `id`; without a
    /// network layer or process it warns and removes itself.
    void Init(const std::string& id, bool canCommitToTransform, bool isStartSync);
    /// Sets the three rotation flags together.
    void EnableSyncRotate(bool b);
    /// Sets the three scale flags together.
    void EnableSyncScale(bool b);

    /// The frame step: the owner detects and commits changes; every copy advances its
    /// interpolators; receivers write the interpolated pose to the transform.
    void Update() override;
    /// Takes in one received state; one that does not decode is dropped with a warning.
    void OnHandleSync(Entities::Data::ByteArray& byteArray) override;

    /// The owner's change detection and commit for `transform`, with dirtyTime (s) as the time of change.
    void TryCommitTransformToServer(Engine::GameObject& transform, double dirtyTime);
    /// Change detection of `transform` into `state`; true when it changed.
    bool ApplyTransformToNetworkState(NetworkTransformState& state, double dirtyTime, Engine::GameObject& transform);
    /// Change detection: (dirty, position changed, rotation changed, scale changed).
    std::tuple<bool, bool, bool, bool> ApplyTransformToNetworkStateWithInfo(NetworkTransformState& state, double dirtyTime,
                                                                            Engine::GameObject& transform);
    /// Sends a changed state, or the settled state once more one tick after the last change.
    void TryCommit(bool isDirty);
    /// Keeps the state as the replicated one, feeds it to the own interpolators and, while the
    /// process is connected, sends it to the server as an unreliable "snt".
    void CommitLocallyAndReplicate(const NetworkTransformState& state);
    /// Offers a state's flagged values (and always its rotation) to the interpolators.
    void AddInterpolatedState(const NetworkTransformState& newState);
    /// Writes the interpolated (or, teleporting or not interpolating, the state's) values of the
    /// replicated axes to the transform.
    void ApplyInterpolatedNetworkStateToTransform(const NetworkTransformState& networkState, Engine::GameObject& transformToUpdate);
    /// Resets every interpolator to m_LocalAuthoritativeNetworkState at the current server time.
    void ResetInterpolatedStateToCurrentAuthoritativeState();
    /// The state last applied (receiver) or built (owner), with the values written to the transform.
    const NetworkTransformState& PrevNetworkState();

private:
    NetworkTransformState m_PrevNetworkState;  // read through PrevNetworkState
    // A receiver that writes its interpolated rotation as it is converts it to the angles of
    // m_PrevNetworkState only when they are read: the conversion costs more than the rest of a
    // car's frame step.
    Engine::Quaternion m_PrevWrittenRotation;
    bool m_PrevAnglesPending = false;
    // The "snt" data of the last commit, its room reused commit after commit.
    Entities::Data::ByteArray m_SendData;
};

}  // namespace TQNetwork
