// What the writers of every kind share: the opening and close of a recipe document, an item
// argument in the notation of a format, and the checks of an item argument and a result count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/format.h"
#include "recipe/recipe.h"
#include "text/json.h"
#include "text/text_buffer.h"

namespace mcrecipe::recipe {

/// Room for the fixed members and the indentation around each element, so that the text grows
/// in one allocation for ordinary identifiers.
inline constexpr std::size_t FixedTextSize = 160;
inline constexpr std::size_t ElementTextSize = 80;

/// The opening of every recipe: the object, its "type" and the book's category and group, in a
/// text of `estimate` bytes.
text::JsonWriter BeginRecipe(std::string_view type, const BookFields& book, std::size_t estimate);

/// The close of a crafting recipe: its "result" as an object with its count, then EndRecipe.
text::TextBuffer FinishRecipe(text::JsonWriter& writer, const Result& result,
                              const BookFields& book, const game::RecipeFormat& format);

/// The result in `form`: an item id, the same with the count beside it, or an object that names
/// the item (with its count unless the form makes one item, and its components where given).
void WriteResult(text::JsonWriter& writer, const text::FieldName& field, const Result& result,
                 game::ResultForm form, const game::RecipeFormat& format);

/// The close of every recipe: the book's notification where given, the end of the object and of
/// the document.
text::TextBuffer EndRecipe(text::JsonWriter& writer, const BookFields& book);

/// An item argument as the format writes it: as written, or its one choice ("ns:id", "#ns:tag")
/// as a string or an object, or the list of its alternatives ("a|b").
void WriteIngredient(text::JsonWriter& writer, std::string_view item,
                     const game::RecipeFormat& format);

/// Refuses, with one line and ExitFailure, an item argument that the format cannot write: an
/// empty name, or a tag among alternatives where only item ids may stand.
void CheckChoices(std::string_view item, const game::RecipeFormat& format);

/// Refuses, with one line and ExitFailure, a result count that the game does not load.
void CheckResultCount(std::int64_t count);

}  // namespace mcrecipe::recipe
