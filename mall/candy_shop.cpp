// Placeholder until the candy shop lands.
#include "mall/mall_controller.h"
void MallController::ResetCandyShop() {}
void MallController::GetCandy(int) {}
void MallController::GetShoe(int) {}
void MallController::DeactivateCandies(int) {}
void MallController::ActivateCandies(int) {}
void MallController::CandyBill(int) {}
void MallController::C_Cross() {}
void MallController::CandyCheckout(int, int) {}
void MallController::CandyPayBill() {}
void MallController::CalculateCandyBill(int) {}
void MallController::ClearCandyAmount() {}
void MallController::EndOfCandyShop() {}
void MallController::BackFromCandy() {}
