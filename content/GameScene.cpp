#include "content/GameScene.h"

#include <string>

#include "content/ConfigContent.h"
#include "content/ConfigPanel.h"
#include "content/DaySignPanel.h"
#include "content/PanelKit.h"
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
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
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
#include "game/effects/ScoreAni.h"
#include "game/flow/Config.h"
#include "game/flow/Scene.h"
#include "game/profile/PlayerData.h"
#include "game/screens/GameUI.h"
#include "game/screens/UIFail.h"
#include "game/screens/UIGame.h"
#include "game/screens/UIPause.h"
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
    GameObject* o = world.createObject(name, &root);
    o->layer = layer;
    addMesh(o, name, "particles");
    o->addComponent<DelayDestroy>()->delay = life;
    return o;
}

void addHomeButton(World& world, GameObject* panel, GameUI* gameUi) {
    addButton(world, panel, "btnHome", "HOME", {0, -400, 0}, Color::from8bit(149, 165, 166))
        ->onClick.push_back([gameUi] {
            gameUi->popUi();
            gameUi->goBackMainMenu();
        });
}

// The screens' own widgets come with the screens; until then each panel that the play needs has
// the one button that moves the game on.
void buildPanels(World& world, GameObject* ui, GameUI* gameUi) {
    const Color green = Color::from8bit(46, 204, 113), blue = Color::from8bit(52, 152, 219);
    gameUi->panelPause = panel(world, ui, "panelPause");
    gameUi->panelMainMenu = panel(world, ui, "panelMainMenu");
    gameUi->panelGameMenu = panel(world, ui, "panelGameMenu");
    gameUi->panelFailMenu = panel(world, ui, "panelFailMenu");
    gameUi->panelNormalGameUi = panel(world, ui, "panelNormalGameUi");
    gameUi->panelEndlessGameUi = panel(world, ui, "panelEndlessGameUi");
    gameUi->panelStore = panel(world, ui, "panelStore");
    gameUi->panelConfig = panel(world, ui, "panelConfig");
    gameUi->panelPass = panel(world, ui, "panelPass");
    gameUi->panelDaySign = panel(world, ui, "panelDaySign");
    gameUi->panelDoBuy = panel(world, ui, "panelDoBuy");
    gameUi->panelUnlockTip = panel(world, ui, "panelUnlockTip");

    GameObject* menu = gameUi->panelMainMenu.get();
    addText(world, menu, "title", "CORVALIN", {0, 300, 0}, 110, Color::from8bit(255, 255, 255))->bold = true;
    addButton(world, menu, "btnPlay", "PLAY", {0, -250, 0}, green)->onClick.push_back([gameUi] {
        gameUi->restartGame();
    });
    addButton(world, menu, "btnEndless", "ENDLESS", {0, -400, 0}, blue)->onClick.push_back([gameUi] {
        gameUi->onClickStartEndlessGame();
    });

    GameObject* hud = gameUi->panelGameMenu.get();
    auto* game = hud->addComponent<UIGame>();
    game->textCurLevel = addText(world, hud, "textCurLevel", "LEVEL 1", {0, 560, 0}, 44);
    game->score = addText(world, hud, "score", "0", {0, 430, 0}, 120);
    game->score->bold = true;
    game->textBestScore = addText(world, hud, "textBestScore", "BEST:0", {250, 560, 0}, 30);
    GameObject* bar = world.createObject("progress", hud);
    bar->transform.setLocalPosition({0, 505, 0});
    auto* progress = bar->addComponent<Slider>();
    progress->width = 420;
    progress->height = 22;
    progress->raycastTarget = false;  // shows progress, takes no drags
    game->progress = progress;
    Button* pause = addButton(world, hud, "btnPause", "II", {-290, 570, 0}, Color{0, 0, 0, 0.35f});
    pause->width = pause->height = 90;
    pause->gameObject().getComponent<Image>()->width = pause->gameObject().getComponent<Image>()->height = 90;
    pause->onClick.push_back([game] { game->OnBtnPause(); });

    GameObject* paused = gameUi->panelPause.get();
    auto* pauseScreen = paused->addComponent<UIPause>();
    addShade(world, paused);
    addText(world, paused, "title", "PAUSED", {0, 300, 0}, 90)->bold = true;
    pauseScreen->textCurLevel = addText(world, paused, "textCurLevel", "LEVEL 1", {0, 190, 0}, 50);
    addButton(world, paused, "btnContinue", "CONTINUE", {0, -50, 0}, green)->onClick.push_back([pauseScreen] {
        pauseScreen->OnBtnContinue();
    });
    addButton(world, paused, "btnRestart", "RESTART", {0, -200, 0}, blue)->onClick.push_back([pauseScreen] {
        pauseScreen->OnBtnRestart();
    });
    addButton(world, paused, "btnHome", "HOME", {0, -350, 0}, Color::from8bit(149, 165, 166))
        ->onClick.push_back([pauseScreen] { pauseScreen->OnBtnHome(); });

    GameObject* fail = gameUi->panelFailMenu.get();
    fail->addComponent<UIFail>();
    addShade(world, fail);
    addText(world, fail, "title", "LEVEL FAILED", {0, 200, 0}, 80)->bold = true;
    addButton(world, fail, "btnRestart", "RETRY", {0, -250, 0}, green)->onClick.push_back([gameUi] {
        gameUi->popUi();
        gameUi->restartGame();
    });
    addHomeButton(world, fail, gameUi);

    GameObject* pass = gameUi->panelPass.get();
    addShade(world, pass);
    addText(world, pass, "title", "LEVEL PASSED", {0, 200, 0}, 80)->bold = true;
    addButton(world, pass, "btnNext", "NEXT", {0, -250, 0}, green)->onClick.push_back([gameUi] {
        gameUi->popUi();
        gameUi->finishLevel();
        gameUi->restartGame();
    });
    addHomeButton(world, pass, gameUi);

    // Overlays are drawn and hit in the order they are made: these open over the screens above.
    DaySignPanel::build(world, *gameUi->panelDaySign, gameUi->uiCamera.get());
    ConfigPanel::build(world, *gameUi->panelConfig);
}

void buildEffects(World& world, GameObject& root, Config& config) {
    config.ball.hitEffect = effectTemplate(world, root, "effect_hit", 0.6f);
    config.ball.targetEffect = effectTemplate(world, root, "effect_target", 3.0f);
    GameObject* aura = world.createObject("effect_power", &root);
    addMesh(aura, "effect_power", "particles");
    config.ball.powerEffect = aura;
    config.stage.prefebEffectFinishLevel = effectTemplate(world, root, "effect_finish", 2.5f);

    // Flying diamonds, drawn by the interface camera.
    GameObject* diamonds = world.createObject("effectDiamond", &root);
    diamonds->layer = kUiLayer;
    auto* gold = diamonds->addComponent<EffectGold>();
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
    body->reportsContacts = true;
    o->addComponent<Collider>()->shape = SphereShape{{0, 0, 0}, geometry::kBallRadius};
    auto* ball = o->addComponent<CBall>();
    ball->animator = o->addComponent<Animator>();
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
    ads->addComponent<AdsHelperDriver>();
}

}  // namespace

GameScene GameScene::build(World& world, const ContentData& content, const Platform& platform) {
    GameScene g;
    g.templates = world.createObject("templates");
    g.templates->setActive(false);
    g.config = ConfigContent::build(world, *g.templates, content);
    g.tower = TowerTemplates::build(world, *g.templates);
    buildEffects(world, *g.templates, *g.config);

    // A sound is an object of its own, so that sounds overlap; it goes once played.
    GameObject* sound = world.createObject("audioEffect", g.templates);
    sound->addComponent<SoundSource>();
    sound->addComponent<DelayDestroy>()->delay = 2;

    GameObject* countdown = world.createObject("obj321", g.templates);
    addMesh(countdown, "321", "particles");
    countdown->addComponent<Animator>()->play("321");
    countdown->addComponent<DelayDestroy>()->delay = content.stage.delayPlaySecond;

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

    auto* audio = world.createObject("audio")->addComponent<AudioMgr>();
    audio->audioEffect = sound;
    GameObject* music = world.createObject("music", &audio->gameObject());
    auto* musicSource = music->addComponent<SoundSource>();
    musicSource->loop = true;
    music->addComponent<BgMusic>()->source = musicSource;

    g.ball = buildBall(world);
    g.ball->obj321 = countdown;

    g.camera = world.createObject("camera");
    auto* gameCamera = g.camera->addComponent<Camera>();
    gameCamera->fieldOfView = 60;
    gameCamera->cullingLayerMask = ~(1 << kUiLayer);
    g.camera->transform.setLocalPosition({0, content.stage.floorGap + 1.6f, 6.0f});
    g.camera->transform.setLocalEulerAngles({-22, 0, 0});
    g.ball->gameCamera = gameCamera;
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
    g.gameUi->uiCamera = uiCamera;
    g.gameUi->scoreAni = scoreText;
    g.gameUi->tipAni = tip;
    buildPanels(world, ui, g.gameUi);
    storepanels::build(world, *g.gameUi, uiCamera);

    // Far behind the tower, in front of the background, following the camera down.
    GameObject* planes = world.createObject("airplanes", g.camera);
    // Scaled so that a flight from -0.6 to 0.6 crosses just the width of the view at that depth.
    planes->transform.setLocalPosition({0, 2, -30});
    planes->transform.setLocalScale({16, 16, 16});
    planes->addComponent<AirplaneMgr>()->airplaneTemplate = plane;

    g.scene = world.createObject("scene")->addComponent<Scene>();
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
    social->addComponent<Share>();
    Share::bridge = platform.bridge;
    g.screenshot = social->addComponent<Screenshot>();
    g.screenshot->screenCapture = platform.screenCapture;
    g.screenCaptureUtil = social->addComponent<ScreenCaptureUtil>();
    g.screenCaptureUtil->screenCapture = platform.screenCapture;
    g.screenCaptureUtil->clock = platform.clock;

    // Last: the driver's first poll asks the adapters that registered while starting.
    buildAds(world, content.ads, platform, g);
    return g;
}
