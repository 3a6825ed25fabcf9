/*
 * Assembles the complete game world in one pass and returns handles to its main objects. build()
 * first makes an inactive root for the templates, then the live objects: profile, audio, ball,
 * cameras, interface, scene controller, social services and ads. Objects that need each other are
 * linked by plain assignments as soon as both exist, so many statements depend on those above
 * them. The two cameras share the work by layer: kUiLayer belongs to the interface camera,
 * everything else to the game camera.
 */
#include "content/GameScene.h"

#include <string>

#include "content/ConfigContent.h"
#include "content/ConfigPanel.h"
#include "content/DaySignPanel.h"
#include "content/MainPanels.h"
#include "content/ResultPanels.h"
#include "content/StorePanels.h"
#include "content/TowerGeometry.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/PanelKit.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsHelperDriver.h"
#include "game/ads/AppLovinAdsHelper.h"
#include "game/ads/GoogleMobileAdsIns.h"
#include "game/effects/Airplane.h"
#include "game/effects/AirplaneMgr.h"
#include "game/effects/AudioMgr.h"
#include "game/effects/BgMusic.h"
#include "game/effects/DelayDestroy.h"
#include "game/effects/EffectGold.h"
#include "game/effects/PlayDelayCountdown.h"
#include "game/effects/ScoreAni.h"
#include "game/flow/Config.h"
#include "game/flow/Scene.h"
#include "game/profile/PlayerData.h"
#include "game/profile/RewardLedger.h"
#include "game/screens/GameUI.h"
#include "game/screens/UIPass.h"
#include "game/social/GoogleService.h"
#include "game/social/ScreenCaptureUtil.h"
#include "game/social/Screenshot.h"
#include "game/social/Share.h"
#include "game/tower/CBall.h"
#include "game/tower/CStage.h"

using namespace engine;

namespace {

using namespace panelkit;

// A short-lived effect template that removes its clones after a while.
GameObject* effectTemplate(World& world, GameObject& root, const std::string& name, float life,
                           int layer = 0) {
    // The template carries the same DelayDestroy as its clones, so root has to be inactive
    // already: the countdown is meant for the clones, not for the template itself.
    GameObject* o = world.createObject(name, &root);
    o->layer = layer;
    addMesh(o, name, "particles");
    o->addComponent<DelayDestroy>()->delay = life;
    return o;
}

// The panels, then their contents: the main screens first, the overlays after, so that an
// overlay draws over the main screen it covers.
void buildPanels(World& world, GameObject* ui, GameUI* gameUi, const ContentData& content,
                 platform::LastGameCopy* lastGameCopy) {
    // Every panel is made before any builder runs, because the builders get at their panels
    // through gameUi. panelGameMenu must also exist before the two panels for the kinds of game,
    // which are its children. The panels for the store, the purchase and the unlock tip get no
    // contents in this function; storepanels::build is called after it.
    gameUi->panelPause = panel(world, ui, "panelPause");
    gameUi->panelMainMenu = panel(world, ui, "panelMainMenu");
    gameUi->panelGameMenu = panel(world, ui, "panelGameMenu");
    gameUi->panelFailMenu = panel(world, ui, "panelFailMenu");
    // The parts of the in-game display for one kind of game only, shown with it.
    gameUi->panelNormalGameUi = panel(world, gameUi->panelGameMenu.get(), "panelNormalGameUi");
    gameUi->panelEndlessGameUi = panel(world, gameUi->panelGameMenu.get(), "panelEndlessGameUi");
    gameUi->panelStore = panel(world, ui, "panelStore");
    gameUi->panelConfig = panel(world, ui, "panelConfig");
    gameUi->panelPass = panel(world, ui, "panelPass");
    gameUi->panelDaySign = panel(world, ui, "panelDaySign");
    gameUi->panelDoBuy = panel(world, ui, "panelDoBuy");
    gameUi->panelUnlockTip = panel(world, ui, "panelUnlockTip");
    gameUi->panelQuit = panel(world, ui, "panelQuit");

    mainpanels::buildMainMenu(world, gameUi, content.social.googlePlayUrl);
    mainpanels::buildGameMenu(world, gameUi);
    mainpanels::buildPause(world, gameUi);
    mainpanels::buildQuit(world, gameUi);
    resultpanels::buildFail(world, gameUi);
    resultpanels::buildPass(world, gameUi);

    // Overlays are drawn and hit in the order they are made: these open over the screens above.
    DaySignPanel::build(world, *gameUi->panelDaySign, gameUi->uiCamera.get());
    ConfigPanel::build(world, *gameUi->panelConfig, lastGameCopy);
}

void buildEffects(World& world, GameObject& root, Config& config) {
    config.ball.hitEffect = effectTemplate(world, root, "effect_hit", 0.6f);
    config.ball.targetEffect = effectTemplate(world, root, "effect_target", 3.0f);
    // Made by hand rather than with effectTemplate() because it must not remove itself after a
    // fixed time. It has no DelayDestroy, so its end is up to whoever starts it.
    GameObject* aura = world.createObject("effect_power", &root);
    addMesh(aura, "effect_power", "particles");
    config.ball.powerEffect = aura;
    config.stage.prefebEffectFinishLevel = effectTemplate(world, root, "effect_finish", 2.5f);

    // Flying diamonds, drawn by the interface camera.
    GameObject* diamonds = world.createObject("effectDiamond", &root);
    diamonds->layer = kUiLayer;
    auto* gold = diamonds->addComponent<EffectGold>();
    // The burst and the coin need the interface layer as well as their parent: the layer is set
    // object by object here, and on layer 0 the game camera would draw them instead.
    gold->effectStart = effectTemplate(world, root, "effect_burst", 0.5f, kUiLayer);
    GameObject* coin = world.createObject("coin", &root);
    coin->layer = kUiLayer;
    addMesh(coin, "coin", "piece", Color::from8bit(80, 230, 255));
    gold->effectGold = coin;
    config.stage.effectDiamond = diamonds;
}

CBall* buildBall(World& world) {
    GameObject* o = world.createObject("ball");
    auto* body = o->addComponent<Rigidbody>();
    // The ball is created without a parent, so it is live from the start and not one of the
    // templates. The links to the scene, the camera and the countdown are still open when this
    // function returns; build() fills them in.
    body->reportsContacts = true;
    o->addComponent<Collider>()->shape = SphereShape{{0, 0, 0}, geometry::kBallRadius};
    auto* ball = o->addComponent<CBall>();
    ball->animator = o->addComponent<Animator>();
    // An empty parent for the ball's visible shape, kept apart from the glow and the trail so that
    // the shape can be exchanged without touching them.
    ball->showBallParent = world.createObject("show", o);
    GameObject* glow = world.createObject("glow", o);
    ball->meshGlow = addMesh(glow, "glow", "glow");
    ball->meshGlow->material.setColor("_MainColor", {1, 1, 1, 1});
    ball->meshGlow->material.setFloat("_Outer", 0);
    ball->trailRender = world.createObject("trail", o)->addComponent<TrailRenderer>();
    return ball;
}

// The adapters before the driver: its first poll asks the adapters that registered while starting.
void buildAds(World& world, const ContentData::Ads& ids, const GameScene::Platform& platform, GameScene& g) {
    GameObject* ads = world.createObject("ads");
    // An adapter exists only if the platform supplies its sdk; otherwise neither the object nor
    // the handle in g is set, and users of the handle must allow for that. The fields are filled
    // after addComponent returns, so an adapter cannot rely on them while it is being added.
    if (platform.appLovin) {
        g.appLovin = world.createObject("AppLovinAdsHelper", ads)->addComponent<AppLovinAdsHelper>();
        g.appLovin->sdk = platform.appLovin;
        g.appLovin->zoneId = ids.appLovinZoneId;
    }
    if (platform.googleAds) {
        g.googleAds = world.createObject("GoogleMobileAdsIns", ads)->addComponent<GoogleMobileAdsIns>();
        g.googleAds->sdk = platform.googleAds;
        g.googleAds->appId = ids.appId;
        g.googleAds->bannerAdId = ids.bannerAdId;
        g.googleAds->videoAdId = ids.videoAdId;
        g.googleAds->testDevices = ids.testDevices;
    }
    // Added even when neither adapter was made, so the driver has to cope with having nobody to
    // ask.
    ads->addComponent<AdsHelperDriver>();
}

}  // namespace

// The services in platform are handed on to components that stay in the world after this returns,
// so they must remain usable for as long as those components do. The content is read during the
// build; ids and lengths are assigned to the components from it.
GameScene GameScene::build(World& world, const ContentData& content, const Platform& platform) {
    GameScene g;
    g.templates = world.createObject("templates");
    // Switched off before anything is put under it, so that no template is ever live, not even for
    // the moment between its creation and the end of the build.
    g.templates->setActive(false);
    g.config = ConfigContent::build(world, *g.templates, content);
    g.tower = TowerTemplates::build(world, *g.templates);
    // Has to follow ConfigContent::build, since it writes the effect templates into the ball and
    // stage parts of that config.
    buildEffects(world, *g.templates, *g.config);

    // A sound is an object of its own, so that sounds overlap; it goes once played.
    GameObject* sound = world.createObject("audioEffect", g.templates);
    sound->addComponent<SoundSource>();
    // Counts from the life of the clone, not from the end of the clip, so the delay must be at
    // least as long as the longest sound.
    sound->addComponent<DelayDestroy>()->delay = 2;

    GameObject* countdown = world.createObject("obj321", g.templates);
    addMesh(countdown, "321", "particles");
    auto* countdownAnimator = countdown->addComponent<Animator>();
    countdownAnimator->play("321");
    // The clock also needs the ball, which does not exist yet; that link is made below, right
    // after buildBall().
    auto* countdownClock = countdown->addComponent<PlayDelayCountdown>();
    countdownClock->animator = countdownAnimator;
    countdownClock->length = content.stage.delayPlaySecond;

    GameObject* scoreText = world.createObject("scoreAni", g.templates);
    scoreText->addComponent<Text>()->fontSize = 56;
    scoreText->getComponent<Text>()->bold = true;
    scoreText->addComponent<Animator>();
    scoreText->addComponent<ScoreAni>();
    GameObject* tip = world.createObject("tipAni", g.templates);
    tip->addComponent<Text>()->fontSize = 44;
    tip->addComponent<Animator>();
    tip->addComponent<DelayDestroy>()->delay = 2;

    GameObject* plane = world.createObject("airplane", g.templates);
    addMesh(plane, "airplane", "piece", {1, 1, 1, 1});
    auto* airplane = plane->addComponent<Airplane>();
    GameObject* planeTrail = world.createObject("trail", plane);
    planeTrail->addComponent<TrailRenderer>();
    airplane->objTrail = planeTrail;

    GameObject* profileObject = world.createObject("profile");
    g.profile = profileObject->addComponent<PlayerData>();
    g.profile->store = platform.store;
    g.profile->clock = platform.clock;
    g.rewards = profileObject->addComponent<RewardLedger>();

    auto* audio = world.createObject("audio")->addComponent<AudioMgr>();
    audio->audioEffect = sound;
    GameObject* music = world.createObject("music", &audio->gameObject());
    auto* musicSource = music->addComponent<SoundSource>();
    // Music sits on an object of its own without a DelayDestroy, unlike the sound template, and
    // loops so that it does not end with the clip.
    musicSource->loop = true;
    music->addComponent<BgMusic>()->source = musicSource;

    g.ball = buildBall(world);
    // Ball and countdown refer to each other, so one of the links has to wait until both have been
    // made.
    g.ball->obj321 = countdown;
    countdownClock->ball = g.ball;

    g.camera = world.createObject("camera");
    auto* gameCamera = g.camera->addComponent<Camera>();
    gameCamera->fieldOfView = 60;
    // Clears one bit and keeps the rest, the exact opposite of the interface camera's mask. If
    // kUiLayer were 5, this mask would leave out 32 and the other would hold just 32, so no object
    // is drawn by both. Change the two together.
    gameCamera->cullingLayerMask = ~(1 << kUiLayer);
    // The camera looks along negative z and is tilted 22 degrees down. Over the 6 units to the
    // axis its line of sight drops by about 2.4, so the middle of the view meets the axis roughly
    // 0.8 below the height floorGap. A larger gap in the content raises the camera by the same
    // amount.
    g.camera->transform.setLocalPosition({0, content.stage.floorGap + 1.6f, 6.0f});
    g.camera->transform.setLocalEulerAngles({-22, 0, 0});
    g.ball->gameCamera = gameCamera;
    // A child of the camera, so it keeps its place in the view however the camera moves.
    GameObject* background = world.createObject("background", g.camera);
    background->transform.setLocalPosition({0, 0, -60});
    background->transform.setLocalScale({60, 60, 1});
    auto* backgroundMesh = addMesh(background, "background", "background");

    GameObject* ui = world.createObject("ui");
    g.gameUi = ui->addComponent<GameUI>();
    GameObject* uiCameraObject = world.createObject("uiCamera", ui);
    auto* uiCamera = uiCameraObject->addComponent<Camera>();
    uiCamera->orthographic = true;
    uiCamera->orthographicSize = 5;
    uiCamera->cullingLayerMask = 1 << kUiLayer;
    uiCamera->depth = 1;
    // Must be set before buildPanels(), which reads the camera back from gameUi to give it to the
    // daily gift panel.
    g.gameUi->uiCamera = uiCamera;
    g.gameUi->scoreAni = scoreText;
    g.gameUi->tipAni = tip;
    buildPanels(world, ui, g.gameUi, content, platform.lastGameCopy);
    storepanels::build(world, *g.gameUi, uiCamera);

    // Far behind the tower, in front of the background, following the camera down.
    GameObject* planes = world.createObject("airplanes", g.camera);
    // Scaled so that a flight from -0.6 to 0.6 crosses just the width of the view at that depth.
    planes->transform.setLocalPosition({0, 2, -30});
    // The flight covers 1.2 units, which this scale turns into 19.2. At depth 30 a 60 degree
    // vertical view is about 34.6 high, and so about 19.5 wide on a 9:16 screen. Changing the
    // depth or the field of view calls for a new scale.
    planes->transform.setLocalScale({16, 16, 16});
    planes->addComponent<AirplaneMgr>()->airplaneTemplate = plane;

    g.scene = world.createObject("scene")->addComponent<Scene>();
    // The controller comes this late because it points at the ball, the stage, the camera, the
    // interface and the background, all of which must exist first. The ball and the interface then
    // get their way back to it.
    g.scene->ball = g.ball;
    g.scene->stage = g.tower.tower->getComponent<CStage>();
    g.scene->camera = g.camera;
    g.scene->gameUi = g.gameUi;
    g.scene->meshBg = backgroundMesh;
    g.ball->scene = g.scene;
    g.gameUi->scene = g.scene;

    // After the scene controller: the leaderboard is activated once the profile is in place.
    GameObject* social = world.createObject("social");
    g.googleService = social->addComponent<GoogleService>();
    g.googleService->social = platform.social;
    g.googleService->leaderboardId = content.social.leaderboardId;
    // The result of getComponent is used unchecked: it relies on buildPanels() having put a UIPass
    // on panelPass. The interface was built before the service existed, which is why the service
    // is connected afterwards, here and in the next call.
    g.gameUi->panelPass->getComponent<UIPass>()->googleService = g.googleService;
    mainpanels::connectLeaderboard(g.gameUi, g.googleService);
    social->addComponent<Share>();
    // A static member, so it is shared by all Share components, and building another scene
    // replaces it for them all.
    Share::bridge = platform.bridge;
    g.screenshot = social->addComponent<Screenshot>();
    g.screenshot->screenCapture = platform.screenCapture;
    g.screenCaptureUtil = social->addComponent<ScreenCaptureUtil>();
    g.screenCaptureUtil->screenCapture = platform.screenCapture;
    g.screenCaptureUtil->clock = platform.clock;
    // Like the leaderboard, the capture is joined to panels that are already there, so this has to
    // stay below both buildPanels() and the creation of the component.
    mainpanels::connectCapture(g.gameUi, g.screenCaptureUtil);

    // Last: the driver's first poll asks the adapters that registered while starting.
    buildAds(world, content.ads, platform, g);
    return g;
}
