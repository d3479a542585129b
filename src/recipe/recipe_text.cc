/*
 * Builds recipe JSON front to back through one JsonWriter, so the order of calls is the order of
 * members in the file. BeginRecipe leaves the outer object open, the caller adds its own members,
 * and FinishRecipe, or WriteResult followed by EndRecipe, completes the text and moves it out. The
 * writing functions validate nothing; CheckChoices and CheckResultCount do that separately and
 * have to run first.
 */
#include "recipe/recipe_text.h"

#include <utility>

#include "game/resource_location.h"
#include "platform/sys.h"
#include "recipe/choices.h"
#include "recipe/components.h"
#include "text/text.h"

namespace mcrecipe::recipe {
namespace {

using namespace text;

constexpr FieldName IdField = "id";
constexpr FieldName ItemField = "item";

const FieldName& ResultItemField(const game::RecipeFormat& format) {
  return format.resultItemKey == "item" ? ItemField : IdField;
}

void WriteItemObject(JsonWriter& writer, std::string_view item) {
  BeginObject(writer);
  WriteField(writer, "item");
  WriteString(writer, item);
  EndObject(writer);
}

// One choice as the format writes it: "ns:id" and "#ns:tag", or an object that names the item or
// the tag.
void WriteChoice(JsonWriter& writer, const Choice& choice, const game::RecipeFormat& format) {
  // The name has to be a view into the argument itself, since the tag branch reads the byte before
  // it: for "#minecraft:planks" the name has 16 characters, and the view written starts one
  // earlier and has 17.
  if (format.stringIngredients) {
    // A tag's text as written: its "#" stands right before its name.
    WriteString(writer, choice.tag
                            ? std::string_view(choice.name.data() - 1, choice.name.size() + 1)
                            : choice.name);
    return;
  }
  if (!choice.tag) return WriteItemObject(writer, choice.name);
  BeginObject(writer);
  WriteField(writer, "tag");
  WriteString(writer, choice.name);
  EndObject(writer);
}

}  // namespace

JsonWriter BeginRecipe(std::string_view type, const BookFields& book, std::size_t estimate) {
  JsonWriter writer;
  Reserve(writer.text, estimate);
  BeginObject(writer);
  WriteField(writer, "type");
  WriteString(writer, type);
  if (book.category) {
    WriteField(writer, "category");
    WriteString(writer, *book.category);
  }
  if (book.group) {
    WriteField(writer, "group");
    WriteString(writer, *book.group);
  }
  return writer;
}

TextBuffer FinishRecipe(JsonWriter& writer, const Result& result, const BookFields& book,
                        const game::RecipeFormat& format) {
  WriteResult(writer, "result", result, game::ResultForm::Object, format);
  return EndRecipe(writer, book);
}

void WriteResult(JsonWriter& writer, const FieldName& field, const Result& result,
                 game::ResultForm form, const game::RecipeFormat& format) {
  WriteField(writer, field);
  // Both string forms return before the components are looked at, so these are not written. With
  // IdBesideCount the count becomes a member of the recipe, next to the result, where the Object
  // form puts it inside the result.
  if (form == game::ResultForm::Id || form == game::ResultForm::IdBesideCount) {
    WriteString(writer, result.id);
    if (form == game::ResultForm::Id) return;
    WriteField(writer, "count");
    WriteInteger(writer, result.count);
    return;
  }
  BeginObject(writer);
  WriteField(writer, ResultItemField(format));
  WriteString(writer, result.id);
  // The remaining form writes no count, so a count other than 1 would vanish from the text without
  // notice.
  if (form == game::ResultForm::Object) {
    WriteField(writer, "count");
    WriteInteger(writer, result.count);
  }
  if (result.components) {
    WriteField(writer, "components");
    WriteComponents(writer, *result.components);
  }
  EndObject(writer);
}

TextBuffer EndRecipe(JsonWriter& writer, const BookFields& book) {
  if (book.noNotification) {
    WriteField(writer, "show_notification");
    WriteBoolean(writer, false);
  }
  EndObject(writer);
  EndDocument(writer);
  // The text is moved out, so the writer is spent after this call.
  return std::move(writer.text);
}

void WriteIngredient(JsonWriter& writer, std::string_view item, const game::RecipeFormat& format) {
  // Here the argument is not split: "a|b" becomes the name of one item.
  if (format.literalItems) return WriteItemObject(writer, item);
  const auto write = [&](const Choice& choice) { WriteChoice(writer, choice, format); };
  // A single choice stands bare, without an array of one; "a|b" gives an array of two elements.
  if (IsSingleChoice(item)) return ForEachChoice(item, write);
  BeginArray(writer);
  ForEachChoice(item, write);
  EndArray(writer);
}

void CheckChoices(std::string_view item, const game::RecipeFormat& format) {
  const bool single = IsSingleChoice(item);
  ForEachChoice(item, [&](const Choice& choice) {
    if (choice.name.empty())
      platform::Fail({"Invalid item: ", game::ShownValue(item), " (a name is empty)"});
    // "#a" alone passes, while "#a|b" is refused unless the format takes tags in a list.
    if (choice.tag && !single && !format.tagsAmongAlternatives) {
      platform::Fail({"Invalid item: ", game::PrintableText(item),
                      " (from 1.21.2 on, alternatives are item ids, not tags)"});
    }
  });
}

void CheckResultCount(std::int64_t count) {
  if (count < 1 || count > 99) {
    platform::Fail({"Invalid result count: ", FormatInteger(count), " (the game takes 1 to 99)"});
  }
}

}  // namespace mcrecipe::recipe
