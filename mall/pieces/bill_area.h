// Bill areas: the trigger area at the end of a till that counts the checked-out copies
// arriving in it. Each arrival stops the till machine's sound; when the count reaches
// the store's number the controller of the scene shows the bill and the count starts
// again. CandyBill / CandyBills count candy copies ("CItem") for Gameplay / Gameplays,
// Bill / Bills grocery copies ("GItem").
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "mall/mall_controller.h"
#include "mall/pieces/piece_support.h"
#include "platform/physics/physics.h"
#include "shell/base_bhaviour.h"

class BillAreaBase : public BaseBhaviour {
 public:
  void OnTriggerEnter2D(pf::Collider2D& other) override;

 protected:
  BillAreaBase() = default;
  BillAreaBase(const BillAreaBase& o) : BaseBhaviour(o) {}

  virtual const char* copyTag() const = 0;
  virtual int& counter() const = 0;
  virtual int billAt() const = 0;
  virtual bool logsCandyCount() const { return false; }
  // Whether the bill is already open and takes no more copies.
  virtual bool billOpen() const { return false; }
  virtual void openBill() = 0;

 private:
  // Copies already counted: one that leaves the area and comes back is not a new good.
  std::vector<std::weak_ptr<pf::Object>> counted_;
};

struct CandyBillFamily {
  static constexpr const char* tag = "CItem";
  static int& counter() { return BaseBhaviour::candy_count; }
  static void open(MallController& c) { c.CandyPayBill(); }
  // A sixth candy copy counts from 1 again, bill open or not.
  static bool isOpen(const MallController&) { return false; }
};
struct GroceryBillFamily {
  static constexpr const char* tag = "GItem";
  static int& counter() { return BaseBhaviour::count_G; }
  static void open(MallController& c) { c.PayBill(); }
  // While the grocery bill shows, copies are not counted: five more would open it again.
  static bool isOpen(const MallController& c) {
    const pf::Object* p = c.billPanel.get();
    return p && p->activeInHierarchy();
  }
};

template <class Ctrl, class Family, int Number, bool CandyCountLine = false>
class BillArea : public BillAreaBase {
 protected:
  BillArea() = default;
  BillArea(const BillArea&) = default;
  const char* copyTag() const override { return Family::tag; }
  int& counter() const override { return Family::counter(); }
  int billAt() const override { return Number; }
  bool logsCandyCount() const override { return CandyCountLine; }
  bool billOpen() const override {
    const Ctrl* c = pf::FindObjectOfType<Ctrl>();
    return c && Family::isOpen(*c);
  }
  void openBill() override {
    if (auto* c = pieces::findController<Ctrl>(typeName())) Family::open(*c);
  }
};

class CandyBill : public BillArea<Gameplay, CandyBillFamily, 5> {
  PF_COMPONENT(CandyBill)
};

class CandyBills : public BillArea<Gameplays, CandyBillFamily, 10, true> {
  PF_COMPONENT(CandyBills)
};

class Bill : public BillArea<Gameplay, GroceryBillFamily, 5> {
  PF_COMPONENT(Bill)
};

class Bills : public BillArea<Gameplays, GroceryBillFamily, 5> {
  PF_COMPONENT(Bills)
};
