#pragma once
// One gun of the gun screen's list, on the gun's model object. The object's
// name is the gun's name and its ownership key: the stored string
// "Purchased" under that name marks the gun owned.

#include <string>

#include "engine/core/Behaviour.h"

class PurchaseAbleItem : public eng::Behaviour {
 public:
  /// Sold for coins: the price field shows item_Price and Buy may sell it.
  bool purchaseableWithCash = true;
  /// Price in coins.
  int item_Price = 0;
  /// Shown in the price field of a gun not sold for coins.
  std::string purchaseString;
};
