#pragma once
// The gun shop's section of the guns table (content/data/guns.json, "shop"):
// for each of the 15 guns of the gun screen, in gun-index order, its price
// in coins, whether it is sold for coins, the text shown in place of a price
// when it is not, and the values of its seven spec bars. The numbers are
// authored for this project; the order and names are the game's (a gun's
// name is its ownership key).
//
// Loading checks every field: a missing, mistyped, out-of-range or unknown
// field is an error naming the file, the record and the field.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/menus/shop/GunStats.h"

struct GunShopRecord {
  std::string name;
  bool purchaseableWithCash = true;
  int item_Price = 0;
  /// Shown in the price field for a gun not sold for coins.
  std::string purchaseString;
  GunSpecs specs;
};

struct GunShopLoad;

class GunShopTable {
 public:
  /// The guns of the gun screen: gun indices 0 to 14.
  static constexpr int kShopGuns = 15;
  /// The dearest a gun may be.
  static constexpr int kMaxPrice = 10'000'000;

  std::string file;
  std::vector<GunShopRecord> guns;  ///< by gun index 0..14

  static GunShopLoad load(const std::string& path);
  /// Parses the whole guns table's text and reads its "shop" section.
  static GunShopLoad parse(std::string_view text, const std::string& file);

  /// The guns' stat records in gun order.
  std::vector<GunSpecs> specs() const;
};

struct GunShopLoad {
  std::optional<GunShopTable> table;
  std::string error;  ///< "file: record: field ...: what is wrong" when table is empty
};
