/*
 * Assembles the built-in cars in code from box meshes, colliders, particle systems and sounds.
 * RegisterBuiltIn hands the template registry one builder per car key and one for the driver, and
 * each car builder runs Build on the root object it receives. Build starts with the physics body,
 * goes on to wheels, look, effects, sounds and cameras, and wires the parts into CarBehaviour and
 * its companion components as they are made. Wheel order, object names and layers are conventions
 * that other code here relies on.
 */
#include "race/car/CarTemplates.h"

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/mesh/Mesh.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Templates.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/LODGroup.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/VirtualCamera.h"
#include "race/BoundMesh.h"
#include "race/CarNavCalculate.h"
#include "race/car/CarAssistant.h"
#include "race/car/CarBehaviour.h"
#include "race/car/CarDead.h"
#include "race/car/CarLookRecorder.h"
#include "race/car/CarNitro.h"
#include "race/car/PlayerBehaviour.h"
#include "race/car/VehicleDamage.h"
#include "race/track/RaceLayers.h"

namespace Vexor::Drivora2 {

using Engine::GameObject;
using Engine::Ref;
using Engine::Vector3;

namespace {

constexpr float kMass = 1500.0f;  // kg
// The centre of mass about where the tyres meet the road (m). Far below it, the tyres' pull at the road
// pitches and rolls the car onto its body box whenever the throttle comes and goes or it corners hard.
const Vector3 kCentreOfMass{0.0f, 0.0f, 0.0f};
// The body's box (m) and the wheel mounts in the car's space, front right first (m).
const Vector3 kBodySize{1.8f, 0.8f, 4.0f}, kBodyCentre{0.0f, 0.7f, 0.0f};
// Index 0 and 1 are the front pair, and odd indices lie on the left (negative x). kWheelNames and
// the loop in Build follow the same order, so the tables must change together.
const Vector3 kMounts[4] = {{0.8f, 0.5f, 1.3f}, {-0.8f, 0.5f, 1.3f}, {0.8f, 0.5f, -1.3f}, {-0.8f, 0.5f, -1.3f}};
const char* const kWheelNames[4] = {"FR", "FL", "BR", "BL"};

/// A closed box of `size` around `centre` (m).
std::shared_ptr<const Engine::Mesh> BoxMesh(const Vector3& size, const Vector3& centre) {
    const Vector3 h = size * 0.5f;
    std::vector<Vector3> v;
    // Each bit of i picks a side: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 (binary 101) is
    // therefore +x, -y, +z.
    for (int i = 0; i < 8; ++i) v.push_back(centre + Vector3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->SetVertices(std::move(v));
    // Two triangles per face, in the order -z, +z, -y, +y, -x, +x. The corners are listed so that
    // the cross product of a triangle's first two edges points out of the box; swapping two
    // indices would turn that triangle inward.
    mesh->SetTriangles({0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4, 2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5});
    return mesh;
}

GameObject& Child(GameObject& parent, const std::string& name, const Vector3& at = Vector3::zero) {
    GameObject& o = parent.CreateChild(name);
    o.SetLocalPosition(at);
    return o;
}

Engine::MeshRenderer& Renderer(GameObject& parent, const std::string& name, const std::shared_ptr<const Engine::Mesh>& mesh) {
    GameObject& o = Child(parent, name);
    o.AddComponent<Engine::MeshFilter>().SetSharedMesh(mesh);
    return o.AddComponent<Engine::MeshRenderer>();
}

Engine::ParticleSystem& Particles(GameObject& parent, const std::string& name, const Vector3& at, bool loop = true) {
    Engine::ParticleSystem& ps = Child(parent, name, at).AddComponent<Engine::ParticleSystem>();
    ps.loop = loop;
    ps.startLifetime = 0.5f;
    return ps;
}

// The clip takes the child's name and the given length. With play-on-awake off, the source stays
// silent until code plays it.
Ref<Engine::AudioSource> Sound(GameObject& parent, const std::string& name, float seconds, bool loop = false) {
    Engine::AudioSource& source = Child(parent, name).AddComponent<Engine::AudioSource>();
    source.SetClip(Engine::AudioClip::Create(name, seconds));
    source.SetLoop(loop);
    source.SetPlayOnAwake(false);
    return Ref<Engine::AudioSource>(source);
}

}  // namespace

const std::vector<std::string>& CarTemplates::BuiltIn() {
    static const std::vector<std::string> cars{"Car_001", "Car_002", "Car_003"};
    return cars;
}

int CarTemplates::RegisterBuiltIn() {
    // Layers come first because the builders use RaceLayers::Car and look up the layers "Car" and
    // "Road" by name. Of the cars, only "Car_003" is built with nitro stacks, three of them.
    RaceLayers::Register();
    for (const std::string& key : BuiltIn())
        Engine::Templates::Register(key, [stacks = key == "Car_003" ? 3 : 0](GameObject& root) { Build(root, stacks); });
    Engine::Templates::Register(
        kDriverTemplate, [](GameObject& root) { root.AddComponent<PlayerBehaviour>().LayerCar = Engine::LayerMask::GetMask({"Car"}); });
    // Counts the cars alone, so 3; the driver template is left out.
    return static_cast<int>(BuiltIn().size());
}

void CarTemplates::Build(GameObject& root, int stacks) {
    root.SetLayer(RaceLayers::Car);
    Engine::Rigidbody& body = root.AddComponent<Engine::Rigidbody>();
    body.SetMass(kMass);

    GameObject& collider = Child(root, "Body Collider");
    collider.SetLayer(RaceLayers::Car);
    Engine::BoxCollider& box = collider.AddComponent<Engine::BoxCollider>();
    box.SetSize(kBodySize);
    box.SetCenter(kBodyCentre);

    CarBehaviour& car = root.AddComponent<CarBehaviour>();
    car.carSetting.automaticGear = false;  // neutral at the start line, so that the start gas revs the engine
    car.NeutralGear = true;
    car.carSetting.shiftCentre = kCentreOfMass;
    car.myRigidbody = Ref<Engine::Rigidbody>(body);

    // Wheels: colliders at the mounts, the visible wheels beside them, front right first.
    GameObject& visibleWheels = Child(root, "Wheels");
    // One mesh serves the four wheels: 0.3 wide along the axle, 0.8 across.
    const auto wheelMesh = BoxMesh({0.3f, 0.8f, 0.8f}, Vector3::zero);
    for (int i = 0; i < 4; ++i) {
        GameObject& visible = Child(visibleWheels, kWheelNames[i], kMounts[i]);
        visible.AddComponent<Engine::MeshFilter>().SetSharedMesh(wheelMesh);
        visible.AddComponent<Engine::MeshRenderer>();
        // The collider is a sibling of the visible wheel, not its parent, so either can move
        // without carrying the other. "Wheels" sits at the root's origin, so the same mount offset
        // puts both in one place.
        GameObject& mount = Child(root, std::string(kWheelNames[i]) + "WheelCollider", kMounts[i]);
        mount.SetLayer(RaceLayers::Car);
        Engine::WheelCollider& wheel = mount.AddComponent<Engine::WheelCollider>();
        WheelComponent w;
        w.wheel = Ref<GameObject>(visible);
        w.collider = Ref<Engine::WheelCollider>(wheel);
        w.startPos = kMounts[i];
        w.pos_y = kMounts[i].y;
        // Wheels 0 and 1 steer and follow the front drive flag; 2 and 3 get a steering limit of 0
        // and follow the back one.
        const bool front = i < 2;
        w.maxSteer = front ? car.carSetting.maxSteerAngle : 0.0f;
        w.drive = front ? car.carWheels.wheels.frontWheelDrive : car.carWheels.wheels.backWheelDrive;
        // Stores a copy, so w must be complete by here. The push order also fixes the indices read
        // for the four connections below.
        car.wheels.push_back(w);
    }
    ConnectWheel& connect = car.carWheels.wheels;
    connect.frontRight = car.wheels[0].wheel;
    connect.frontLeft = car.wheels[1].wheel;
    connect.backRight = car.wheels[2].wheel;
    connect.backLeft = car.wheels[3].wheel;

    // The look: two levels of detail and the brake lights.
    GameObject& model = Child(root, "Model");
    const auto bodyMesh = BoxMesh(kBodySize, kBodyCentre);
    // The "Body" prefix matters: CarModelDefine::Array_Paintables picks paintable parts by it, so
    // both detail levels are paintable and "cm_brake" is not.
    Engine::MeshRenderer& fine = Renderer(model, "Body_LOD0", bodyMesh);
    Engine::MeshRenderer& coarse = Renderer(model, "Body_LOD1", bodyMesh);
    // The strip is 0.05 deep and centred on the body's rear face at z = -2.0, so it stands out by
    // 0.025 and is not buried in the body.
    Engine::MeshRenderer& brakeLights = Renderer(model, "cm_brake", BoxMesh({1.6f, 0.1f, 0.05f}, {0.0f, 0.8f, -2.0f}));
    brakeLights.SetSharedMaterial(std::make_shared<Engine::Material>("CarLight"));
    car.carLights.listLightMeshRenderer.emplace_back(&brakeLights);
    model.AddComponent<CarLookRecorder>();
    // The brake lights belong to the fine level only; the coarse level shows the body without
    // them.
    model.AddComponent<Engine::LODGroup>().SetLODs(
        {{0.4f, {Ref<Engine::MeshRenderer>(fine), Ref<Engine::MeshRenderer>(brakeLights)}}, {0.1f, {Ref<Engine::MeshRenderer>(coarse)}}});

    // Effects: the wheel smoke template (inactive), the gear-change flash and the nitro exhaust.
    GameObject& smoke = Child(root, "WheelSmoke");
    smoke.AddComponent<Engine::ParticleSystem>();
    smoke.SetActive(false);
    car.carParticles.brakeParticlePerfab = Ref<GameObject>(smoke);
    car.carParticles.shiftParticles.emplace_back(&Particles(root, "ShiftFlash", {0.0f, 0.4f, -2.1f}));
    GameObject& exhaust = Child(root, "Exhaust", {0.5f, 0.35f, -2.1f});
    Engine::ParticleSystem& flames = exhaust.AddComponent<Engine::ParticleSystem>();
    flames.startLifetime = 0.3f;
    // Core and glow are children of the exhaust, so playing the flames with their children starts
    // them too, and CarNitro::Awake gathers them. The speed of 1.5 set here becomes the base that
    // CarNitro scales.
    Particles(exhaust, "Flame Core", Vector3::zero).simulationSpeed = 1.5f;
    Particles(exhaust, "Flame Glow", Vector3::zero);
    // Hangs from the root and not the exhaust, so CarNitro does not collect it as a flame and
    // leaves its simulation speed alone.
    Engine::ParticleSystem& groundLight = Particles(root, "NitroGround", {0.5f, 0.0f, -2.3f});
    root.AddComponent<CarAssistant>();
    CarNitro& nitro = root.AddComponent<CarNitro>();
    nitro.nitroParticle = Ref<Engine::ParticleSystem>(flames);
    nitro.nitroGroundParticle = Ref<Engine::ParticleSystem>(groundLight);
    nitro.layerGround = Engine::LayerMask::GetMask({"Road"});
    nitro.carBehaviour = Ref<CarBehaviour>(car);
    // With 0 stacks the nitro type keeps its default; 3 switches to the stack type with three
    // default entries.
    if (stacks > 0) {
        car.carSetting.TypeNitro = NitroType::Stack;
        car.carSetting.NitroStackList.assign(static_cast<std::size_t>(stacks), NitroStack{});
    }

    // Sounds of the gearbox, the nitro and the crashes.
    GameObject& sounds = Child(root, "Sounds");
    // Sounds that are held for a while, the three engine ranges and the continued nitro, loop; the
    // others play through once.
    car.carSounds.IdleEngine = Sound(sounds, "IdleEngine", 2.0f, true);
    car.carSounds.LowEngine = Sound(sounds, "LowEngine", 2.0f, true);
    car.carSounds.HighEngine = Sound(sounds, "HighEngine", 2.0f, true);
    car.carSounds.switchGear = Sound(sounds, "SwitchGear", 0.3f);
    car.carSounds.nitroStart = Sound(sounds, "NitroStart", 0.5f);
    car.carSounds.nitroActive = Sound(sounds, "NitroActive", 1.0f);
    car.carSounds.nitroContinue = Sound(sounds, "NitroContinue", 2.0f, true);
    car.carSounds.nitroEnd = Sound(sounds, "NitroEnd", 0.8f);
    root.AddComponent<VehicleDamage>().crashSound = Sound(sounds, "Crash", 1.0f);

    // Track progress from the nose, the bounds, and the camera points.
    CarNavCalculate& nav = root.AddComponent<CarNavCalculate>();
    // Half the body length puts the point at z = 2.0, on the front face of the body box, and it
    // moves along if kBodySize changes.
    nav.AIPoint = Ref<GameObject>(Child(root, "AIPoint", {0.0f, 0.5f, kBodySize.z * 0.5f}));
    car.carBound = Ref<BoundMesh>(root.AddComponent<BoundMesh>());
    car.carSetting.FollowPoint = Ref<GameObject>(Child(root, "FollowPoint", {0.0f, 1.2f, 0.0f}));
    GameObject& views = Child(root, "Camera Views");
    // Each view is a virtual camera that takes the view only while switched on: the hood view by
    // its component, the end cameras (objects off until the finish) by their objects.
    GameObject& hood = Child(views, "View Hood", {0.0f, 1.3f, 0.6f});
    hood.AddComponent<Engine::VirtualCamera>().SetEnabled(false);
    car.cameraView.cameraSwitchView.emplace_back(&hood);
    const Vector3 endCameras[4] = {{4.0f, 1.5f, 5.0f}, {-4.0f, 1.5f, 5.0f}, {3.0f, 1.0f, -6.0f}, {0.0f, 3.0f, -8.0f}};
    for (int i = 0; i < 4; ++i) {
        GameObject& cam = Child(views, "EndCamera " + std::to_string(i), endCameras[i]);
        // Aims from the camera's place to the body's centre: the last one, at (0, 3, -8), looks
        // along (0, -2.3, 8), forward and down.
        cam.SetRotation(Engine::Quaternion::LookRotation(kBodyCentre - endCameras[i]));
        // Switched off before the camera component is added, so the camera is never on an active
        // object while the car is built.
        cam.SetActive(false);
        cam.AddComponent<Engine::VirtualCamera>();
        car.cameraView.ListCameraEndGame.emplace_back(&cam);
    }
    // Last, so that it finds every collider of the car.
    root.AddComponent<CarDead>();
}

}  // namespace Vexor::Drivora2
