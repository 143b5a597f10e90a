/*
 * Applies every money and truck operation to DataGame's shared values, then calls settle, which
 * compares them with the last saved snapshot, writes the differences to Preferences and tells the
 * listeners once. A ticker runs the same settle each frame, so values changed directly in DataGame
 * follow the same path. loaded must run after DataGame has read the store, to make those values
 * the snapshot.
 */
#include "state/Wallet.hpp"

#include <fmt/format.h>

#include <bit>
#include <iterator>
#include <memory>
#include <string>

#include "platform/core/Engine.hpp"
#include "platform/prefs/Preferences.hpp"
#include "state/DataGame.hpp"

namespace boleia {

namespace {

// The order is the mapping: index i is the key of truck i + 1, matching the trucks array in Saved.
constexpr std::array<const char*, 15> kTruckKeys = {"Carro1",  "Carro2",  "Carro3",  "Carro4",  "Carro5",
                                                    "Carro6",  "Carro7",  "Carro8",  "Carro9",  "Carro10",
                                                    "Carro11", "Carro12", "Carro13", "Carro14", "Carro15"};

// Compares bits, not values: a NaN equals itself and so is not saved again every frame, while 0
// and -0 count as different.
bool same(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

}  // namespace

Wallet::Wallet(Engine& engine) : engine_(engine) {}

Wallet& Wallet::of(Engine& engine) {
  Services& services = engine.services();
  if (Wallet* w = services.get<Wallet>()) return *w;
  // The ticker holds a weak pointer, so it neither keeps the wallet alive nor touches it after the
  // services have dropped it.
  Wallet& made = services.provide(std::make_shared<Wallet>(engine));
  // A change made around the wallet is saved at the start of the next frame.
  engine.addFrameTicker([weak = std::weak_ptr<Wallet>(services.share<Wallet>())](double) {
    if (const auto w = weak.lock()) w->settle();
  });
  return made;
}

float Wallet::balance() const {
  return DataGame::Result;
}

bool Wallet::canPay(float price) const {
  return DataGame::Result >= price;
}

// The sum comes before the log line, which reads the new balance: 50 added to 100 logs +50.00 and
// balance 150.00.
void Wallet::credit(float amount, std::string_view reason) {
  DataGame::Result += amount;
  logMoney('+', amount, reason);
  settle();
}

bool Wallet::pay(float price, std::string_view reason) {
  // An exact match is enough: a price of 500 with a balance of 500 is paid and leaves 0.
  if (!canPay(price)) {
    line_.clear();
    fmt::format_to(std::back_inserter(line_), "money: refused {:.2f} for {}, balance {:.2f}", price, reason,
                   DataGame::Result);
    engine_.log().info(std::string_view(line_));
    return false;
  }
  DataGame::Result -= price;
  logMoney('-', price, reason);
  settle();
  return true;
}

void Wallet::charge(float price, std::string_view reason) {
  DataGame::Result -= price;
  logMoney('-', price, reason);
  settle();
}

void Wallet::setBalance(float value, std::string_view reason) {
  if (same(DataGame::Result, value)) return;
  DataGame::Result = value;
  engine_.log().info("money: set to {:.2f} by {}", value, reason);
  settle();
}

bool Wallet::owns(int truck) const {
  return DataGame::carroFloat(truck) == 1.0f;
}

bool Wallet::grant(int truck, std::string_view reason) {
  if (owns(truck)) return false;
  DataGame::carroFloat(truck) = 1.0f;
  engine_.log().info("truck {} owned, by {}", truck, reason);
  settle();
  return true;
}

// pay and grant each settle, so for a nonzero price the listeners are called twice, and at the
// first call the money is gone but the truck is not yet owned.
Wallet::Purchase Wallet::buyTruck(int truck, float price, std::string_view reason) {
  if (owns(truck)) return Purchase::AlreadyOwned;
  if (!pay(price, reason)) return Purchase::Refused;
  grant(truck, "purchase");
  return Purchase::Bought;
}

// Takes the snapshot without writing anything, so the next settle sees no difference, and calls
// the listeners even if the values are the same as before.
void Wallet::loaded() {
  saved_ = current();
  changed_.call();
}

void Wallet::save() {
  settle();
}

Wallet::Saved Wallet::current() {
  Saved s;
  s.balance = DataGame::Result;
  for (int n = 1; n <= 15; ++n) s.trucks[static_cast<std::size_t>(n - 1)] = DataGame::carroFloat(n);
  s.chaveKey = DataGame::ChaveKeyFloat;
  return s;
}

bool Wallet::settle() {
  const Saved now = current();
  Preferences* prefs = engine_.prefsIfAny();
  // Runs once, at the first settle that finds a store. Creating missing keys does not count as a
  // move, so this alone calls no listener.
  if (prefs && !keysMade_) {
    // A key not in the store yet starts as the value in play, as the loader
    // would create it.
    keysMade_ = true;
    if (!prefs->hasKey("Dinheiro")) prefs->setFloat("Dinheiro", now.balance);
    for (std::size_t i = 0; i < now.trucks.size(); ++i)
      if (!prefs->hasKey(kTruckKeys[i])) prefs->setFloat(kTruckKeys[i], now.trucks[i]);
    if (!prefs->hasKey("ChaveKey")) prefs->setFloat("ChaveKey", now.chaveKey);
  }
  bool moved = false;
  // The snapshot follows the value even without a store, so a change is reported once and not on
  // every frame.
  const auto write = [&](const char* key, float value, float& saved) {
    if (same(value, saved)) return;
    moved = true;
    if (prefs) prefs->setFloat(key, value);
    saved = value;
  };
  write("Dinheiro", now.balance, saved_.balance);
  for (std::size_t i = 0; i < now.trucks.size(); ++i) write(kTruckKeys[i], now.trucks[i], saved_.trucks[i]);
  write("ChaveKey", now.chaveKey, saved_.chaveKey);
  // The snapshot is already up to date here, so a listener that changes the money again settles
  // only its own change.
  if (moved) changed_.call();
  return moved;
}

void Wallet::logMoney(char sign, float amount, std::string_view reason) {
  // Into a kept buffer: a purchase allocates nothing once the buffer has grown.
  line_.clear();
  fmt::format_to(std::back_inserter(line_), "money: {}{:.2f} {}, balance {:.2f}", sign, amount, reason,
                 DataGame::Result);
  engine_.log().info(std::string_view(line_));
}

}  // namespace boleia
