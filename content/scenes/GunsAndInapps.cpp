// The gun screen and coin shop, "Guns And Inapps": the 15 gun models on a
// turntable, their prices and spec bars from the guns table's shop section,
// the less-cash panel with its two videos, and the way on to the mode screen
// or back to the main menu.

#include <stdexcept>
#include <string>

#include "content/scenes/MenuNames.h"
#include "content/scenes/StartupScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/CustomSceneLoader.h"
#include "game/core/Vfx.h"
#include "game/menus/GunSelectionManager.h"
#include "game/menus/preview/RotateGuns.h"
#include "game/menus/shop/GunShopTable.h"
#include "game/menus/shop/PurchaseAbleItem.h"

namespace content {

const GunShopTable& gunShopTable() {
  static const GunShopTable table = [] {
    GunShopLoad load = GunShopTable::load(std::string(QM_CONTENT_DIR) + "/data/guns.json");
    if (!load.table) throw std::runtime_error(load.error);
    return std::move(*load.table);
  }();
  return table;
}

namespace {

// Off-screen positions of the sliding groups (authored for this project).
constexpr float kTopOut = 300, kDownOut = -300, kLeftOut = -700, kRightOut = 700;
constexpr float kCentreDownOut = -900, kCentreLeftOut = -1400;

struct GunScreenBuilder {
  eng::World& w;
  GunSelectionManager* shop = nullptr;

  eng::GameObject& node(const std::string& name, eng::GameObject* parent) {
    eng::GameObject& o = w.create(name, parent ? &parent->transform() : nullptr);
    o.addComponent<eng::RectTransform>();
    return o;
  }
  eng::RectTransform* rect(eng::GameObject& o) { return o.getComponent<eng::RectTransform>(); }
  eng::Image& image(const std::string& name, eng::GameObject& parent) {
    eng::Image& i = node(name, &parent).addComponent<eng::Image>();
    i.sprite = name;
    return i;
  }
  eng::Text& text(const std::string& name, eng::GameObject& parent, std::string value) {
    eng::Text& t = node(name, &parent).addComponent<eng::Text>();
    t.text = std::move(value);
    return t;
  }
  eng::Button& button(std::string_view name, eng::GameObject& parent) {
    eng::GameObject& o = node(std::string(name), &parent);
    o.addComponent<eng::Image>().sprite = std::string(name);
    return o.addComponent<eng::Button>();
  }
  eng::Button& button(std::string_view name, eng::GameObject& parent, const char* method) {
    eng::Button& b = button(name, parent);
    b.onClick.bind(*shop, method);
    return b;
  }
  eng::Button& button(std::string_view name, eng::GameObject& parent, const char* method, eng::Arg argument) {
    eng::Button& b = button(name, parent);
    b.onClick.bind(*shop, method, std::move(argument));
    return b;
  }
  eng::GameObject& slidingGroup(const std::string& name, eng::GameObject& parent, eng::Vec2 out) {
    eng::GameObject& g = node(name, &parent);
    rect(g)->setAnchoredPosition(out);
    return g;
  }
  eng::Canvas& canvas(const std::string& name, int order) {
    eng::Canvas& c = node(name, nullptr).addComponent<eng::Canvas>();
    c.sortingOrder = order;
    return c;
  }

  void build();
  void screen(eng::GameObject& c);
  void specBars(eng::GameObject& parent);
  void models(eng::GameObject& c);
  void lessCash(eng::GameObject& c);
};

void GunScreenBuilder::build() {
  eng::GameObject& root = w.create("GunSelectionManager");
  // Inactive while it is wired, so that it wakes with every field set.
  root.setActive(false);
  shop = &root.addComponent<GunSelectionManager>();
  shop->topOutPos = kTopOut;
  shop->downOutPos = kDownOut;
  shop->leftOutPos = kLeftOut;
  shop->rightOutPos = kRightOut;
  shop->ctDownOutPos = kCentreDownOut;
  shop->ctLeftOutPos = kCentreLeftOut;
  shop->gun_Specs = gunShopTable().specs();

  eng::Canvas& gunCanvas = canvas("Gun Selection Canvas", 0);
  eng::Canvas& panels = canvas("Gun Panels Canvas", 2);
  panels.setEnabled(false);
  shop->gunSelectionCanvas = &gunCanvas;
  shop->panelsCanvas = &panels;
  shop->allCanvases = {&gunCanvas, &panels};
  screen(gunCanvas.gameObject());
  lessCash(panels.gameObject());
  // Last on its canvas: drawn over the screen's groups, so it takes the
  // touches that land on it.
  models(gunCanvas.gameObject());

  // The fade before the screen is left, over everything; not a screen canvas.
  eng::Image& fade = image("Dark Fade Loading Out", canvas("Gun Fade Canvas", 5).gameObject());
  fade.color = {0, 0, 0, 1};
  fade.gameObject().setActive(false);
  shop->darkFadeLoadingOut = &fade.gameObject();

  // The screen's optional effects: on from device tier 3 (the settings' switch).
  eng::GameObject& effects = w.create("Gun Screen Effects");
  effects.addComponent<Vfx>().vfx.push_back(&w.create("Gun Screen Sparkles", &effects.transform()));

  for (eng::Camera* camera : w.findObjectsOfType<eng::Camera>(true)) shop->allCameras.push_back(camera);
  root.setActive(true);
}

void GunScreenBuilder::screen(eng::GameObject& c) {
  image("Gun Selection Background", c);

  eng::GameObject& top = slidingGroup("Gun Top", c, {0, kTopOut});
  shop->gunTop = rect(top);
  shop->topBarTexts.push_back(&text("Gun Coins", top, "0"));
  button(kGunBackButton, top, "GunSelectionBack");

  eng::GameObject& left = slidingGroup("Gun Left Group", c, {kLeftOut, 0});
  shop->gunLeft = rect(left);
  button(kGunLeftButton, left, "ShopItems_Navigation", std::string("Left"));

  eng::GameObject& right = slidingGroup("Gun Right Group", c, {kRightOut, 0});
  shop->gunRight = rect(right);
  button(kGunRightButton, right, "ShopItems_Navigation", std::string("Right"));

  eng::GameObject& centre = node("Gun Center", &c);
  shop->gunCenter = rect(centre);
  shop->gunNameText = &text("Gun Name", centre, "");
  eng::GameObject& locked = image("Gun Locked", centre).gameObject();
  locked.setActive(false);
  shop->lockedImage = &locked;
  specBars(centre);

  eng::GameObject& bottom = slidingGroup("Gun Bottom", c, {0, kDownOut});
  shop->gunBottom = rect(bottom);
  shop->buyButton = &button(kGunBuyButton, bottom, "Buy").gameObject();
  // The price is shown on the buy button, and goes with it for an owned gun.
  shop->priceText = &text("Gun Price", *shop->buyButton.get(), "");
  shop->nextButton = &button(kGunNextButton, bottom, "GunSelectionNext").gameObject();

  // The onboarding's offer of gun 3, shown while "GunPurchaseOnBoarding" is 0.
  eng::GameObject& tutorial = image("Gun Tutorial Panel", c).gameObject();
  text("Gun Tutorial Text", tutorial, "Buy a new gun with your coins!");
  // Its button only puts the panel away, as the scene's own binding would.
  eng::Handle<eng::GameObject> panel(&tutorial);
  button("Gun Tutorial OK", tutorial).onClick.addListener([panel] {
    if (eng::GameObject* p = panel.get()) p->setActive(false);
  });
  tutorial.setActive(false);
  shop->tutorialOnBoardingPanel = &tutorial;
}

void GunScreenBuilder::specBars(eng::GameObject& parent) {
  eng::GameObject& specs = node("Gun Specs", &parent);
  GunSpecBars& b = shop->bars;
  const auto bar = [&](const char* name, eng::Handle<eng::Image>& fill, eng::Handle<eng::Text>& value) {
    eng::GameObject& row = node(name, &specs);
    fill = &image(std::string(name) + " Bar", row);
    value = &text(std::string(name) + " Text", row, "");
  };
  b.eachBar(bar);
}

void GunScreenBuilder::models(eng::GameObject& c) {
  eng::GameObject& parent = node("Guns Parent", &c);
  shop->gunsParent = &parent;
  eng::GameObject& model = node(std::string(kGunModel), &parent);
  rect(model)->setSizeDelta({4000, 3000});
  model.transform().setLocalScale(eng::Vec3(RotateGuns::kRestScale));
  // The touch area of the turntable: clear, but it takes the touches.
  model.addComponent<eng::Image>().color = {1, 1, 1, 0};
  RotateGuns& turntable = model.addComponent<RotateGuns>();
  turntable.gsm = shop;
  turntable.gunsParent = &parent;
  turntable.shouldStopAutoRotateWhileDrag = true;
  for (const GunShopRecord& record : gunShopTable().guns) {
    eng::GameObject& gun = w.create(record.name, &model.transform());
    PurchaseAbleItem& item = gun.addComponent<PurchaseAbleItem>();
    item.purchaseableWithCash = record.purchaseableWithCash;
    item.item_Price = record.item_Price;
    item.purchaseString = record.purchaseString;
    // The first gun's model is out until the selector shows another.
    gun.setActive(shop->purchaseable_Items.empty());
    shop->purchaseable_Items.push_back(&item);
  }
}

void GunScreenBuilder::lessCash(eng::GameObject& c) {
  image("Less Cash Background", c).color = {0, 0, 0, 0.6f};
  eng::GameObject& panel = slidingGroup("Less Cash Panel", c, {kCentreLeftOut, 0});
  shop->lessCashPanel = &panel;
  shop->lessCashPanelRectT = rect(panel);
  shop->lessCashPanelText = &text("Less Cash Text", panel, "");

  eng::GameObject& topBar = slidingGroup("Less Cash Top Bar", c, {0, kTopOut});
  shop->lessCashTopBar = rect(topBar);
  shop->topBarTexts.push_back(&text("Less Cash Coins", topBar, "0"));

  eng::GameObject& buttons = slidingGroup("Less Cash Buttons", c, {0, kCentreDownOut});
  shop->lessCashButtonsRectT = rect(buttons);
  button(kGunVideoButton, buttons, "showRewardvideoToGetGun");
  button(kCoinsVideoButton, buttons, "showRewardedVideo", 6);
  button(kLessCashBackButton, buttons, "lessCashBack");
}

}  // namespace

void buildGunsAndInapps(eng::World& world) {
  world.create("SceneLoader").addComponent<CustomSceneLoader>();
  addPersistentObjects(world);
  addMainCamera(world);
  GunScreenBuilder{world}.build();
}

}  // namespace content
