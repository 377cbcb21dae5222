/*
 * Carries a pose from the side that owns it to the copies that follow it. On the owner, Update
 * compares the transform with m_LocalAuthoritativeNetworkState and commits differences both to its
 * own interpolators and to the session. On a receiver, OnHandleSync decodes into
 * m_ReplicatedNetworkState and queues samples, and a later Update advances the interpolators and
 * writes the transform. Init has to succeed first, because Update returns at once until isInit and
 * isSync are set.
 */
#include "netformat/transport/ClientNetworkTransform.h"

#include <bit>
#include <cmath>
#include <exception>

#include "engine/objects/Instantiate.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "netformat/NWErrors.h"
#include "netformat/transport/GameNetProcess.h"

namespace TQNetwork {
namespace {

using Engine::Log;
using Engine::Quaternion;
using Engine::Vector3;
using Exceptions::NWCodecError;
using State = ClientNetworkTransform::NetworkTransformState;

// Flags 1 to 9 in wire order, with the member each carries.
constexpr float State::*WireValues[] = {&State::PositionX, &State::PositionY, &State::PositionZ, &State::RotAngleX, &State::RotAngleY,
                                        &State::RotAngleZ, &State::ScaleX,    &State::ScaleY,    &State::ScaleZ};
// Bits 1 to 9. The local-space flag (bit 0) and the teleport flag (bit 10) carry no float, so they
// must stay out of the payload count.
constexpr std::uint16_t ValueBits = 0x03FE;

}  // namespace

// The whole bitset precedes the values because the reader needs it to tell which floats follow. A
// state with only the three position flags takes 8 + 2 + 3 * 4 = 22 bytes, one with all nine 46.
ByteArray& State::NetworkDeserialize(ByteArray& buffer) const {
    buffer.WriteDouble(SentTime);
    buffer.WriteUShort(m_Bitset);
    for (int i = 0; i < 9; ++i)
        if (GetFlag(k_PositionXBit + i)) buffer.WriteFloat(this->*WireValues[i]);
    return buffer;
}

void State::NetworkSerialize(ByteArray& buffer) {
    // 8 bytes of time and 2 of flags, the part that is present whatever the flags say.
    if (buffer.BytesAvailable() < 10)
        throw NWCodecError("a transform state needs 10 bytes, " + std::to_string(buffer.BytesAvailable()) + " left");
    const double sentTime = buffer.ReadDouble();
    const std::uint16_t bitset = buffer.ReadUShort();
    // A bitset of 0x000E flags X, Y and Z of the position, so 3 floats or 12 bytes must still be
    // there.
    const int floats = std::popcount(static_cast<unsigned>(bitset & ValueBits));
    if (buffer.BytesAvailable() < floats * 4)
        throw NWCodecError("the transform state flags " + std::to_string(floats) + " values, " + std::to_string(buffer.BytesAvailable()) +
                           " bytes left");
    // A sample stamped with positive infinity would never be reached by the server time and would
    // sit in an interpolator's buffer until a reset.
    if (!std::isfinite(sentTime)) throw NWCodecError("the transform state's time is not finite");
    // The values are checked before any is stored, so that a bad state leaves this one as it was.
    float values[9] = {};
    for (int i = 0; i < 9; ++i) {
        // An unflagged value has no bytes in the buffer; reading one here would shift every float
        // after it.
        if ((bitset & (1u << (k_PositionXBit + i))) == 0) continue;
        values[i] = buffer.ReadFloat();
        if (!std::isfinite(values[i])) throw NWCodecError("the transform state holds a value that is not finite");
    }
    // Nothing is stored before this point, and the flags go in ahead of the loop below because
    // GetFlag reads m_Bitset.
    SentTime = sentTime;
    m_Bitset = bitset;
    for (int i = 0; i < 9; ++i)
        if (GetFlag(k_PositionXBit + i)) this->*WireValues[i] = values[i];
}

ClientNetworkTransform::ClientNetworkTransform() {
    if (m_AllFloatInterpolators.empty())
        m_AllFloatInterpolators = {&m_PositionXInterpolator, &m_PositionYInterpolator, &m_PositionZInterpolator,
                                   &m_ScaleXInterpolator,    &m_ScaleYInterpolator,    &m_ScaleZInterpolator};
}

void ClientNetworkTransform::Init(const std::string& id, bool canCommitToTransform, bool isStartSync) {
    CanCommitToTransform = canCommitToTransform;
    Engine::GameObject& transform = GetGameObject();
    m_Transform = &transform;
    ID = id;
    // A session set before Init wins over the current process.
    GameNetProcess* process = session ? session : GameNetProcess::Current();
    session = process;
    networkManager = process ? process->networkManager.Get() : nullptr;

    m_ReplicatedNetworkState.SetScale(transform.LocalScale());
    m_ReplicatedNetworkState.SetRotation(transform.EulerAngles());
    m_ReplicatedNetworkState.SetPosition(transform.Position());
    // The owner measures movement against this copy. Starting it from the present pose keeps a
    // world-space transform that has not moved from being seen as changed.
    m_LocalAuthoritativeNetworkState = m_ReplicatedNetworkState;

    if (!networkManager || !process) {
        Log::Warning("ClientNetworkTransform {0}: no network process, the component is removed", id);
        // Returning here leaves isInit false and the id unregistered, so Update does nothing for a
        // component that is about to go.
        Engine::Destroy(*this);
        return;
    }
    process->AddClientNetworkTransform(id, *this);
    // An interpolator that has neither a sample nor a reset throws from its Update, so each gets a
    // starting value here. The reset reads m_LocalAuthoritativeNetworkState and networkManager,
    // which must be filled by now.
    ResetInterpolatedStateToCurrentAuthoritativeState();
    isInit = true;
    isSync = isStartSync;
}

void ClientNetworkTransform::EnableSyncRotate(bool b) { SyncRotAngleX = SyncRotAngleY = SyncRotAngleZ = b; }

void ClientNetworkTransform::EnableSyncScale(bool b) { SyncScaleX = SyncScaleY = SyncScaleZ = b; }

void ClientNetworkTransform::Update() {
    Engine::NetworkManager* net = networkManager.Get();
    Engine::GameObject* transform = m_Transform.Get();
    if (!net || !isInit || !isSync || !transform) return;
    if (CanCommitToTransform) {
        TryCommitTransformToServer(*transform, net->LocalTime());
        m_PrevNetworkState = m_LocalAuthoritativeNetworkState;
        // Drops a conversion left over from following another owner; it would otherwise overwrite
        // the angles just copied.
        m_PrevAnglesPending = false;
    }
    if (net->IsConnectedClient() || net->IsServer()) {
        const float deltaTime = Engine::Time::DeltaTime();
        const double serverTime = net->ServerTime();
        // One tick back, so that the target usually falls between two samples already taken: at 50
        // ticks per second and server time 10.0 it is 9.98.
        const double renderTime = serverTime - 1.0 / net->TickRate();
        try {
            // Called on the members, in the order of m_AllFloatInterpolators, so that each step inlines.
            m_PositionXInterpolator.Update(deltaTime, renderTime, serverTime);
            m_PositionYInterpolator.Update(deltaTime, renderTime, serverTime);
            m_PositionZInterpolator.Update(deltaTime, renderTime, serverTime);
            m_ScaleXInterpolator.Update(deltaTime, renderTime, serverTime);
            m_ScaleYInterpolator.Update(deltaTime, renderTime, serverTime);
            m_ScaleZInterpolator.Update(deltaTime, renderTime, serverTime);
            m_RotationInterpolator.Update(deltaTime, renderTime, serverTime);
        } catch (const std::exception& e) {
            // A throw skips the interpolators after the failing one for this frame. Their shown
            // values stay as they were and are still applied below.
            Log::Error("ClientNetworkTransform {0}: {1}", ID, e.what());
        }
        // The owner's transform is the source of the data; writing the delayed, eased pose back
        // would drag it behind itself.
        if (!CanCommitToTransform) ApplyInterpolatedNetworkStateToTransform(m_ReplicatedNetworkState, *transform);
    }
    // Cleared after the commit above has had its chance to send it, so the mark does not carry
    // over into this state's next frame.
    m_LocalAuthoritativeNetworkState.SetFlag(NetworkTransformState::k_TeleportingBit, false);
}

void ClientNetworkTransform::OnHandleSync(ByteArray& byteArray) {
    try {
        // Decodes over the previous state, so axes with clear flags keep the values received
        // earlier. AddInterpolatedState relies on that when it builds a rotation from all three
        // angles.
        m_ReplicatedNetworkState.NetworkSerialize(byteArray);
    } catch (const std::exception& e) {
        Log::Warning("Dropped a transform state sent for {0}: {1}", ID, e.what());
        return;
    }
    AddInterpolatedState(m_ReplicatedNetworkState);
}

void ClientNetworkTransform::TryCommitTransformToServer(Engine::GameObject& transform, double dirtyTime) {
    // The same state is the baseline for the comparison and the place where changes are stored, so
    // a committed pose becomes the next baseline.
    TryCommit(ApplyTransformToNetworkState(m_LocalAuthoritativeNetworkState, dirtyTime, transform));
}

bool ClientNetworkTransform::ApplyTransformToNetworkState(NetworkTransformState& state, double dirtyTime, Engine::GameObject& transform) {
    return std::get<0>(ApplyTransformToNetworkStateWithInfo(state, dirtyTime, transform));
}

std::tuple<bool, bool, bool, bool> ClientNetworkTransform::ApplyTransformToNetworkStateWithInfo(NetworkTransformState& state,
                                                                                                double dirtyTime,
                                                                                                Engine::GameObject& transform) {
    // Position and angles follow InLocalSpace; scale is local in both cases.
    const Vector3 position = InLocalSpace ? transform.LocalPosition() : transform.Position();
    const Vector3 rotAngles = InLocalSpace ? transform.LocalEulerAngles() : transform.EulerAngles();
    const Vector3 scale = transform.LocalScale();
    bool isDirty = false;
    // A change of space makes the state dirty even when no axis moved, since the same numbers now
    // mean another pose.
    if (InLocalSpace != state.InLocalSpace()) {
        state.SetFlag(NetworkTransformState::k_InLocalSpaceBit, InLocalSpace);
        isDirty = true;
    }
    // Each replicated axis that moved by more than its threshold is stored and flagged.
    const auto axis = [&state](bool sync, float& stored, float now, float threshold, int bit) {
        // The comparison is with the last stored value, not the last frame, so slow drift adds up:
        // with a threshold of 0.001 and 0.0004 per frame, the third frame (0.0012) is the one
        // stored. The negated form also treats NaN as no change.
        if (!sync || !(std::abs(stored - now) > threshold)) return false;
        stored = now;
        // Flags are set here and not cleared, so an axis that has moved once is carried by later
        // states too: X moving first and Y afterwards gives a state with both.
        state.SetFlag(bit, true);
        return true;
    };
    using S = NetworkTransformState;
    bool positionDirty = axis(SyncPositionX, state.PositionX, position.x, PositionThreshold, S::k_PositionXBit);
    // The |= makes each call run; a short-circuiting || would skip storing Y once X had changed.
    positionDirty |= axis(SyncPositionY, state.PositionY, position.y, PositionThreshold, S::k_PositionYBit);
    positionDirty |= axis(SyncPositionZ, state.PositionZ, position.z, PositionThreshold, S::k_PositionZBit);
    bool rotationDirty = axis(SyncRotAngleX, state.RotAngleX, rotAngles.x, RotAngleThreshold, S::k_RotAngleXBit);
    rotationDirty |= axis(SyncRotAngleY, state.RotAngleY, rotAngles.y, RotAngleThreshold, S::k_RotAngleYBit);
    rotationDirty |= axis(SyncRotAngleZ, state.RotAngleZ, rotAngles.z, RotAngleThreshold, S::k_RotAngleZBit);
    bool scaleDirty = axis(SyncScaleX, state.ScaleX, scale.x, ScaleThreshold, S::k_ScaleXBit);
    scaleDirty |= axis(SyncScaleY, state.ScaleY, scale.y, ScaleThreshold, S::k_ScaleYBit);
    scaleDirty |= axis(SyncScaleZ, state.ScaleZ, scale.z, ScaleThreshold, S::k_ScaleZBit);
    isDirty = isDirty || positionDirty || rotationDirty || scaleDirty;
    // Without a change the time of the last one is kept.
    if (isDirty) state.SentTime = dirtyTime;
    return {isDirty, positionDirty, rotationDirty, scaleDirty};
}

void ClientNetworkTransform::TryCommit(bool isDirty) {
    Engine::NetworkManager* net = networkManager.Get();
    if (!net) return;
    // After a change at tick 100, further calls within tick 100 send nothing, the first unchanged
    // call from tick 101 on repeats the state once, and then it is quiet until the next change.
    const auto localTick = static_cast<int>(net->LocalTick());
    if (isDirty) {
        CommitLocallyAndReplicate(m_LocalAuthoritativeNetworkState);
        m_HasSentLastValue = false;
        m_LastSentTick = localTick;
        m_LastSentState = m_LocalAuthoritativeNetworkState;
    } else if (!m_HasSentLastValue && localTick >= m_LastSentTick + 1) {
        // The repeat needs a fresh time, because AddMeasurement drops a sample that is not newer
        // than the span already taken. Its equal values give receivers a span that ends at rest.
        m_LastSentState.SentTime = net->LocalTime();
        CommitLocallyAndReplicate(m_LastSentState);
        m_HasSentLastValue = true;
    }
}

void ClientNetworkTransform::CommitLocallyAndReplicate(const NetworkTransformState& state) {
    // The local copy and interpolators are fed before the connection check, so they keep up even
    // while nothing can be sent.
    m_ReplicatedNetworkState = state;
    AddInterpolatedState(state);
    if (!session || !session->IsConnect()) return;
    // Built on the first send and shared by all components afterwards.
    static const std::string eventName(GameNetProcess::NetworkEventName(GameNetProcess::NetworkEvent::snt));
    m_SendData.Assign({});
    m_SendData.WriteUTF(ID);
    state.NetworkDeserialize(m_SendData);
    // A lost state is not sent again by the transport; later states and the repeat in TryCommit
    // make up for it.
    session->SendToHost(eventName, m_SendData, Engine::NetworkDelivery::Unreliable);
}

void ClientNetworkTransform::AddInterpolatedState(const NetworkTransformState& newState) {
    using S = NetworkTransformState;
    // One time stamps all the samples of a state, so values that changed together are reached
    // together.
    const double sentTime = newState.SentTime;
    if (newState.GetFlag(S::k_PositionXBit)) m_PositionXInterpolator.AddMeasurement(newState.PositionX, sentTime);
    if (newState.GetFlag(S::k_PositionYBit)) m_PositionYInterpolator.AddMeasurement(newState.PositionY, sentTime);
    if (newState.GetFlag(S::k_PositionZBit)) m_PositionZInterpolator.AddMeasurement(newState.PositionZ, sentTime);
    // Offered without looking at the flags: the quaternion depends on all three angles, and an
    // unflagged one still holds its last known value.
    m_RotationInterpolator.AddMeasurement(Quaternion::Euler(newState.Rotation()), sentTime);
    if (newState.GetFlag(S::k_ScaleXBit)) m_ScaleXInterpolator.AddMeasurement(newState.ScaleX, sentTime);
    if (newState.GetFlag(S::k_ScaleYBit)) m_ScaleYInterpolator.AddMeasurement(newState.ScaleY, sentTime);
    if (newState.GetFlag(S::k_ScaleZBit)) m_ScaleZInterpolator.AddMeasurement(newState.ScaleZ, sentTime);
}

void ClientNetworkTransform::ApplyInterpolatedNetworkStateToTransform(const NetworkTransformState& networkState,
                                                                      Engine::GameObject& transformToUpdate) {
    m_PrevNetworkState = networkState;
    m_PrevAnglesPending = false;
    // The transform's own values are read only for the axes that are not replicated.
    const bool allPosition = SyncPositionX && SyncPositionY && SyncPositionZ;
    const bool allRotation = SyncRotAngleX && SyncRotAngleY && SyncRotAngleZ;
    // The zero is only a placeholder, as all three components are overwritten below when every
    // axis is replicated.
    Vector3 position = allPosition ? Vector3::zero : InLocalSpace ? transformToUpdate.LocalPosition() : transformToUpdate.Position();
    Vector3 angles = allRotation ? Vector3::zero : InLocalSpace ? transformToUpdate.LocalEulerAngles() : transformToUpdate.EulerAngles();
    Vector3 scale = transformToUpdate.LocalScale();
    // The receiver adopts the sender's space, which selects the setters used below.
    InLocalSpace = networkState.InLocalSpace();
    const bool asIs = networkState.IsTeleportingNextFrame() || !Interpolate;

    if (SyncPositionX) position.x = asIs ? networkState.PositionX : m_PositionXInterpolator.GetInterpolatedValue();
    if (SyncPositionY) position.y = asIs ? networkState.PositionY : m_PositionYInterpolator.GetInterpolatedValue();
    if (SyncPositionZ) position.z = asIs ? networkState.PositionZ : m_PositionZInterpolator.GetInterpolatedValue();
    const bool syncRotation = SyncRotAngleX || SyncRotAngleY || SyncRotAngleZ;
    // Every angle interpolated: the interpolated rotation is written as it is (the angles it
    // converts to would give it back).
    const bool rotationAsInterpolated = allRotation && !asIs;
    // Reached when values are taken as they are or only some angles are replicated. With just Y
    // replicated, x and z stay the transform's own and y comes from the interpolated rotation.
    if (syncRotation && !rotationAsInterpolated) {
        const Vector3 interpolated = asIs ? Vector3::zero : m_RotationInterpolator.GetInterpolatedValue().eulerAngles();
        if (SyncRotAngleX) angles.x = asIs ? networkState.RotAngleX : interpolated.x;
        if (SyncRotAngleY) angles.y = asIs ? networkState.RotAngleY : interpolated.y;
        if (SyncRotAngleZ) angles.z = asIs ? networkState.RotAngleZ : interpolated.z;
    }
    if (SyncScaleX) scale.x = asIs ? networkState.ScaleX : m_ScaleXInterpolator.GetInterpolatedValue();
    if (SyncScaleY) scale.y = asIs ? networkState.ScaleY : m_ScaleYInterpolator.GetInterpolatedValue();
    if (SyncScaleZ) scale.z = asIs ? networkState.ScaleZ : m_ScaleZInterpolator.GetInterpolatedValue();

    if (SyncPositionX || SyncPositionY || SyncPositionZ) {
        if (InLocalSpace)
            transformToUpdate.SetLocalPosition(position);
        else
            transformToUpdate.SetPosition(position);
        // Records what was written, which while interpolating differs from the received value
        // copied at the top.
        m_PrevNetworkState.SetPosition(position);
    }
    if (syncRotation) {
        const Quaternion rotation = rotationAsInterpolated ? m_RotationInterpolator.GetInterpolatedValue() : Quaternion::Euler(angles);
        if (InLocalSpace)
            transformToUpdate.SetLocalRotation(rotation);
        else
            transformToUpdate.SetRotation(rotation);
        // The angles of a rotation written as interpolated are worked out when they are read.
        if (rotationAsInterpolated) {
            m_PrevWrittenRotation = rotation;
            // Until the conversion runs, m_PrevNetworkState still holds the angles copied from
            // networkState, so reads have to go through PrevNetworkState().
            m_PrevAnglesPending = true;
        } else {
            m_PrevNetworkState.SetRotation(angles);
        }
    }
    if (SyncScaleX || SyncScaleY || SyncScaleZ) {
        transformToUpdate.SetLocalScale(scale);
        m_PrevNetworkState.SetScale(scale);
    }
}

// Converts at most once per written rotation, by clearing the pending mark. The reference is to
// the member itself, so a caller that needs the values past the next Update must copy them.
const ClientNetworkTransform::NetworkTransformState& ClientNetworkTransform::PrevNetworkState() {
    if (m_PrevAnglesPending) {
        m_PrevNetworkState.SetRotation(m_PrevWrittenRotation.eulerAngles());
        m_PrevAnglesPending = false;
    }
    return m_PrevNetworkState;
}

void ClientNetworkTransform::ResetInterpolatedStateToCurrentAuthoritativeState() {
    Engine::NetworkManager* net = networkManager.Get();
    const double serverTime = net ? net->ServerTime() : 0.0;
    const NetworkTransformState& state = m_LocalAuthoritativeNetworkState;
    // ResetTo puts the span's times at 0, so a first sample with any later time is accepted. If it
    // was sent at 100 and the render time is 99.98, t is 0.9998: the target is almost the sample
    // at once, and the easing over 0.1 s smooths the move from this pose.
    m_PositionXInterpolator.ResetTo(state.PositionX, serverTime);
    m_PositionYInterpolator.ResetTo(state.PositionY, serverTime);
    m_PositionZInterpolator.ResetTo(state.PositionZ, serverTime);
    m_RotationInterpolator.ResetTo(Quaternion::Euler(state.Rotation()), serverTime);
    m_ScaleXInterpolator.ResetTo(state.ScaleX, serverTime);
    m_ScaleYInterpolator.ResetTo(state.ScaleY, serverTime);
    m_ScaleZInterpolator.ResetTo(state.ScaleZ, serverTime);
}

}  // namespace TQNetwork
