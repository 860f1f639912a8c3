/*
 * Creates the audio manager with its sources and clips, the holder for gameplay and match objects,
 * the advertising objects, the two mixers and the main camera. addPersistentObjects runs three
 * builders in turn, and none of them uses what another made. Audio sources find their mixer group
 * by the names that defineMixers registers, so defineMixers belongs before addPersistentObjects.
 * Advertising identifiers come from a settings file that is loaded on first use and then kept.
 */
#include <string>
#include <string_view>
#include <vector>

#include "content/scenes/StartupScenes.h"
#include "content/templates/GamePlayTemplate.h"
#include "content/templates/TdmTemplate.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/kits/Settings.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/DontDest.h"
#include "game/core/GameMixers.h"
#include "game/services/AdsCallingManager.h"
#include "game/services/AdsOptimizationHandling.h"
#include "game/services/AppOpenAdManager.h"
#include "game/services/AppsFlyerManager.h"
#include "game/services/FireBaseInitialization.h"
#include "game/services/adsManager.h"

namespace content {
namespace {

using eng::AudioClip;

// Clip names and lengths (seconds) are authored for this project: the game's
// sound files are not part of it, so each clip stands for one of plausible
// length.
struct SourceDef {
  // Callers fill the fields by position and leave the tail at its defaults: {"BellSource",
  // AudioClip("Bell", 1.2f)} gives a source that does not loop, at volume 1.0 on the sounds mixer.
  // The mixer is a view, so its text must stay alive through the addSource call.
  const char* object;
  AudioClip clip;
  bool loop = false;
  float volume = 1.0f;
  std::string_view mixer = kSoundsMixer;  ///< music plays through the music mixer
};

// Makes the source on its own child object, so sources can differ in loop, volume and mixer. The
// world creates the object, and the caller must not delete the returned pointer.
eng::AudioSource* addSource(eng::World& w, eng::GameObject& parent, const SourceDef& def) {
  eng::AudioSource& s = w.create(def.object, &parent.transform()).addComponent<eng::AudioSource>();
  // Cleared on each source because many already carry a clip, the looping ocean among them, and
  // should stay silent until something plays them.
  s.playOnAwake = false;
  s.loop = def.loop;
  s.volume = def.volume;
  s.setClip(def.clip);
  s.outputAudioMixerGroup = w.system<eng::AudioSystem>().mixerGroup(def.mixer);
  return &s;
}

// Numbers the clips from 1 in the order of the lengths: the stem "Kill_Voice_" with {1.2f, 1.4f}
// gives "Kill_Voice_1" of 1.2 seconds and "Kill_Voice_2" of 1.4. An empty list gives an empty
// vector.
std::vector<AudioClip> numbered(const std::string& stem, std::initializer_list<float> lengths) {
  std::vector<AudioClip> clips;
  int n = 1;
  for (float length : lengths) clips.emplace_back(stem + std::to_string(n++), length);
  return clips;
}

void addAudioManager(eng::World& w) {
  eng::GameObject& root = w.create("AudioManager");
  AudioManager& m = root.addComponent<AudioManager>();
  // Captures by reference, which is fine as long as the lambda is used only inside this function.
  const auto source = [&](const SourceDef& def) { return addSource(w, root, def); };

  // A source given {} starts without a clip. For impacts, kills, missed bullets and gameplay
  // music, the candidate clips are in the lists further down.
  m.bulletImpactsAudioSource = source({"BulletImpactsSource", {}, false, 1.0f});
  m.lastBulletBlastAudioSource = source({"LastBulletBlastSource", AudioClip("Last_Bullet_Blast", 2.2f)});
  m.oceanFxAudioSource = source({"OceanFxSource", AudioClip("Ocean_Ambience", 60.0f), true, 0.6f});
  // The one source here on the music mixer, so it follows the music volume while the others follow
  // the sounds volume.
  m.gamePlayMusicAudioSource = source({"GamePlayMusicSource", {}, true, 1.0f, kMusicMixer});
  m.moveAudioSource = source({"MoveSource", AudioClip("Move_Voice", 1.1f)});
  m.reloadingAudioSource = source({"ReloadingSource", AudioClip("Reloading_Voice", 1.3f)});
  m.wooshEffectAudioSource = source({"WooshEffectSource", AudioClip("Woosh", 0.7f)});
  m.matchMakingAudioSource = source({"MatchMakingSource", AudioClip("Match_Making", 1.5f)});
  m.mvpCrankBellAudioSource = source({"MvpCrankBellSource", AudioClip("MVP_Crank_Bell", 2.0f)});
  m.bellAudioSource = source({"BellSource", AudioClip("Bell", 1.2f)});
  m.gunFireAudioSource = source({"GunFireSource", AudioClip("Gun_Fire_Effect", 0.9f)});
  m.victoryAudioSource = source({"VictorySource", AudioClip("Victory_Voice", 2.5f)});
  m.coinsCounterAudioSource = source({"CoinsCounterSource", AudioClip("Coin_Tick", 0.12f)});
  m.bossModeFireASource1 = source({"BossModeFireSource1", AudioClip("Boss_Gun_Fire_A", 0.25f)});
  m.bossModeFireASource2 = source({"BossModeFireSource2", AudioClip("Boss_Gun_Fire_B", 0.25f)});
  m.vocalOnEventAudioSource = source({"VocalOnEventSource", {}});
  m.killAudioSource = source({"KillSource", {}});
  m.enemyBulletMissedSfxAudioSource = source({"EnemyBulletMissedSource", {}});
  // Two more sources at 0.7 beside the single one at full volume; separate sources let
  // missed-bullet sounds overlap without one replacing another's clip.
  m.enemyBulletMissedSfxAudioSources = {source({"EnemyBulletMissedSource1", {}, false, 0.7f}),
                                        source({"EnemyBulletMissedSource2", {}, false, 0.7f})};

  m.bulletImpacts = {AudioClip("Bullet_Impact_Concrete", 0.6f), AudioClip("Bullet_Impact_Metal", 0.5f),
                     AudioClip("Bullet_Impact_Flesh", 0.4f)};
  m.gamePlayMusicClips = numbered("Gameplay_Music_", {142.0f, 128.0f, 155.0f});
  m.menuMusicClip = AudioClip("Menu_Music", 96.0f);
  m.storyModeUIPanelMusicClip = AudioClip("Story_Mode_Panel_Music", 88.0f);
  m.storyModeGamePlayMusicClip = AudioClip("Story_Mode_Gameplay_Music", 134.0f);
  m.buttonClick = AudioClip("Button_Click", 0.15f);
  m.youWinClip = AudioClip("You_Win", 2.4f);
  m.youLoseClip = AudioClip("You_Lose", 2.6f);
  m.pickupClip = AudioClip("Pickup", 0.5f);
  m.shipHornAudioClip = AudioClip("Ship_Horn", 4.2f);
  m.helicopterPassBy = AudioClip("Helicopter_Pass_By", 6.5f);
  m.buzzerClip = AudioClip("Buzzer", 1.1f);
  m.gotSpinReward = AudioClip("Spin_Reward", 1.8f);
  m.claimSpinReward = AudioClip("Claim_Spin_Reward", 1.4f);
  m.killAudioClips = numbered("Kill_Voice_", {1.2f, 1.4f, 1.3f, 1.6f});
  m.enemyBulletMissedSfxAudioClips = numbered("Bullet_Whizz_", {0.35f, 0.4f, 0.3f});
  m.randomAudioClips = numbered("Radio_Voice_", {2.8f, 3.1f, 2.2f, 3.5f, 2.6f, 3.0f});
}

// Both held objects are children of the holder and switched off. What levels and matches are built
// from is the template names stored in DontDest, not these objects.
void addGamePlayHolder(eng::World& w) {
  eng::GameObject& holder = w.create("DontDest");
  DontDest& d = holder.addComponent<DontDest>();
  // Levels build their copies from the gameplay template by name.
  d.gamePlayDataTemplate = kGamePlayTemplate;
  eng::GameObject& gamePlay = w.create("GamePlayData", &holder.transform());
  gamePlay.setActive(false);
  // The match template is held as a copy that never runs (its root stays
  // off); matches are built from the template's name.
  eng::GameObject* held = w.hasTemplate(kTdmTemplate) ? w.instantiate(kTdmTemplate, &holder.transform()) : nullptr;
  // Without a registered match template an empty object takes its place, so tdmManagerGameObject
  // is set either way.
  eng::GameObject& tdm = held ? *held : w.create("TDMManager", &holder.transform());
  tdm.setActive(false);
  // Set only when the template exists; otherwise the field keeps its default, and the placeholder
  // object is not mistaken for something matches can be built from.
  if (held) d.tdmManagerTemplate = kTdmTemplate;
  d.gamePlayData = &gamePlay;
  d.tdmManagerGameObject = &tdm;
}

// The static local is loaded on the first call and reused, so a change to the file is not seen
// until the program restarts. If loading throws, nothing is stored and the next call tries again.
const eng::kits::Settings& settings() {
  static const eng::kits::Settings loaded = eng::kits::loadSettings(std::string(QM_CONTENT_DIR) + "/settings.json");
  return loaded;
}

// Sets the active state before the caller adds components, and adds none itself.
eng::GameObject& uiChild(eng::World& w, const char* name, eng::GameObject& parent, bool active = true) {
  eng::GameObject& o = w.create(name, &parent.transform());
  o.setActive(active);
  return o;
}

// The advertising manager with the app-open manager, the post-advert cover
// and the attribution events beside it, and the panels they show.
void addAdvertising(eng::World& w) {
  const eng::kits::Settings& s = settings();
  eng::GameObject& root = w.create("AdsManager");
  adsManager& ads = root.addComponent<adsManager>();
  ads.AdmobAppID = s.adApplicationId;
  ads.BannerAdID = s.adUnits.banner;
  ads.RectBannerAdID = s.adUnits.mediumRectangle;
  ads.InterstitialAdID = s.adUnits.interstitial;
  ads.InterstitialAdID2 = s.adUnits.interstitial2;
  ads.RewardedVideoAdID = s.adUnits.rewarded;
  ads.NativeAdvanceAdID = s.adUnits.native;
  // The app-open identifier goes to its own manager, while the other identifiers above belong to
  // adsManager.
  root.addComponent<AppOpenAdManager>().AppOpenAdId = s.adUnits.appOpen;
  AdsOptimizationHandling& optimization = root.addComponent<AdsOptimizationHandling>();
  root.addComponent<AppsFlyerManager>();

  eng::GameObject& canvas = uiChild(w, "Ads Canvas", root);
  // The sorting order puts these panels above canvases with an order below 10.
  canvas.addComponent<eng::Canvas>().sortingOrder = 10;

  // Only the panel itself starts off. Its heading, description and buttons are created active, so
  // switching the panel on shows them together.
  eng::GameObject& panel = uiChild(w, "PreWatchVideoPanel", canvas, false);
  panel.addComponent<eng::Image>().sprite = "PreWatchVideoPanel";
  ads.preWatchVideoPanel = &panel;
  ads.headingOfPreWatchVideo = &uiChild(w, "Heading", panel).addComponent<eng::Text>();
  ads.discOfPreWatchVideo = &uiChild(w, "Description", panel).addComponent<eng::Text>();
  // Each pair is a button name, also used as its sprite, and the adsManager method it calls:
  // "WatchVideoButton" calls "ShowRewardedVideoAd". The methods are found by string, so renaming
  // one means changing it here.
  for (const auto& [name, target] : {std::pair{"WatchVideoButton", "ShowRewardedVideoAd"},
                                     std::pair{"CancelVideoButton", "cancelButtonPreRewardedVideoAdPanel"}}) {
    eng::GameObject& b = uiChild(w, name, panel);
    b.addComponent<eng::Image>().sprite = name;
    b.addComponent<eng::Button>().onClick.bind(ads, target);
  }

  eng::GameObject& notice = uiChild(w, "VideoNotAvailable", canvas, false);
  notice.addComponent<eng::Text>().text = "NO VIDEO AVAILABLE";
  ads.videoNotAvailable = &notice;

  // Handed to the optimization component, not to adsManager like the panel and the notice above.
  eng::GameObject& cover = uiChild(w, "AfterAdDelayLoading", canvas, false);
  cover.addComponent<eng::Image>().sprite = "LoadingBackground";
  optimization.afterAdDelayLoading = &cover;

  // Created as a separate root object, so switching off the advertising object below does not
  // affect it.
  w.create("FireBaseInitialization").addComponent<FireBaseInitialization>();

  // Only a device that is not weak switches the advertising object on.
  root.setActive(false);
  // The gate has to live outside the advertising object: a component on an object that is switched
  // off could not be relied on to switch it back on.
  AdsCallingManager& gate = w.create("AdsCallingManager").addComponent<AdsCallingManager>();
  gate.adsHandler = &root;
}

}  // namespace

void defineMixers(eng::World& world) {
  // Both at full level until the stored volumes are applied (the splash sets
  // the sounds, the level settings the music).
  eng::AudioSystem& audio = world.system<eng::AudioSystem>();
  // Both mixers expose their volume under the same parameter name, so code that sets a level
  // differs only in the mixer it picks. The default of 0.0f is the full level, not silence.
  for (std::string_view name : {kMusicMixer, kSoundsMixer})
    audio.defineMixer(std::string(name), {{.name = std::string(kMixerVolume), .defaultValue = 0.0f, .group = "Master"}});
}

// Run it once per world: no builder looks for existing objects, so a second call would create a
// second set.
void addPersistentObjects(eng::World& world) {
  addAudioManager(world);
  addGamePlayHolder(world);
  addAdvertising(world);
}

// The listener sits on the camera, so sound is heard from the point of view. addPersistentObjects
// does not call this, which leaves it to whoever builds a scene to add the camera.
void addMainCamera(eng::World& world) {
  eng::GameObject& camera = world.create("Main Camera");
  camera.tag = "MainCamera";
  camera.addComponent<eng::Camera>();
  camera.addComponent<eng::AudioListener>();
}

}  // namespace content
