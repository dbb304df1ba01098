/*
 * A compile-time table holds the tools, and callers get either a view of the whole table or one
 * row found by id.
 */
#include "tool_catalogue.hpp"

namespace lumora::assetgen {

namespace {

using L = ToolLook;

// Places count within a kind: id 13 is the ninth row of kind 1, while id 9 is the first of kind 2.
constexpr CatalogueTool kTools[] = {
    {1, 1, "แปรงสีฟัน", L::Toothbrush},
    {2, 1, "ยาสีฟัน", L::Toothpaste},
    {3, 1, "ไหมขัดฟัน", L::Floss},
    {4, 1, "น้ำยาบ้วนปาก", L::Mouthwash},
    {5, 1, "แก้วน้ำ", L::Cup},
    {6, 1, "กระจกส่องฟัน", L::Mirror},
    {7, 1, "ที่ขูดลิ้น", L::TongueScraper},
    {8, 1, "แปรงซอกฟัน", L::InterdentalBrush},
    {9, 2, "รองเท้าวิ่ง", L::RunningShoes},
    {10, 2, "เครื่องดื่มเกลือแร่", L::SaltDrink},
    {11, 2, "หมวกกันแดด", L::SunHat},
    {12, 2, "ผ้าเย็น", L::CoolTowel},
    {16, 2, "ขวดน้ำดื่ม", L::WaterBottle},
    {17, 2, "ผ้าคาดศีรษะ", L::Headband},
    {18, 2, "นาฬิกาจับเวลา", L::Stopwatch},
    {13, 1, "แปรงสีฟันไฟฟ้า", L::ElectricBrush},
};

}  // namespace

std::span<const CatalogueTool> toolCatalogue() {
  return kTools;
}

// Returns null for an id without a row; otherwise the pointer stays valid for the whole run.
const CatalogueTool* catalogueTool(int id) {
  for (const CatalogueTool& t : kTools) {
    if (t.id == id) return &t;
  }
  return nullptr;
}

}  // namespace lumora::assetgen
