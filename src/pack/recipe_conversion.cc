/*
 * Carries the text of one recipe file to a target release. ConvertRecipe runs in stages, and the
 * first that cannot go on decides the outcome: parse the JSON, read the recipe's meaning, adapt
 * the meaning to the target, then write it in the target's notation. Members the tool keeps
 * without writing them itself are put back last, into the tree of the new text.
 */
#include "pack/recipe_conversion.h"

#include "game/release.h"
#include "pack/adaptation.h"
#include "pack/json_tree.h"
#include "pack/recipe_reading.h"
#include "text/overloaded.h"

namespace mcrecipe::pack {
namespace {

RecipeConversion Refused(RecipeConversion::Outcome outcome, std::vector<std::string> reasons) {
  return {outcome, {}, std::move(reasons), {}};
}

RecipeConversion Malformed(const Position& position, std::string message) {
  return {RecipeConversion::Malformed, {}, {std::move(message)}, position};
}

JsonValue* MemberOf(JsonValue& object, std::string_view key) {
  for (JsonMember& member : object.members) {
    if (member.key == key) return &member.value;
  }
  return nullptr;
}

// The members the tool keeps, put back into the tree of the writer's text: each where it stood,
// in the recipe or in its result, after the members the writer gives. A member that has no such
// place, or whose name the writer uses itself, cannot be carried.
std::vector<std::string> CarryKept(const RecipeMeaning& meaning, const TargetRelease& target,
                                   JsonValue& root) {
  // Each kept member that does not fit adds its reason, so they can be shown together. The tree
  // may be half filled by then, and ConvertRecipe drops it when the list is not empty.
  std::vector<std::string> reasons;
  JsonValue* result = MemberOf(root, "result");
  if (!result) result = MemberOf(root, "output");
  for (const KeptMember& kept : meaning.kept) {
    JsonValue* object = kept.inResult ? result : &root;
    if (!object || object->type != JsonType::Object) {
      reasons.push_back("its result's member \"" + kept.member.key + "\" has no place in " +
                        std::string(target.name) + ", whose result is an id");
    } else if (MemberOf(*object, kept.member.key)) {
      reasons.push_back("its member \"" + kept.member.key + "\" means another thing in " +
                        std::string(target.name));
    } else {
      object->members.push_back(kept.member);
    }
  }
  return reasons;
}

std::string TextIn(const RecipeMeaning& meaning, const TargetRelease& target) {
  text::TextBuffer written =
      std::visit([&](const auto& record) { return recipe::RecipeText(record, target.format); },
                 meaning.record);
  return text::Take(written);
}

}  // namespace

// The name must be a known one, as the format is dereferenced without a test. Only a view of the
// name is held, so the caller's string must outlive the result.
TargetRelease TargetReleaseNamed(std::string_view name) {
  return {name, *game::FormatOfRelease(name), game::ItemReleaseNamed(name)};
}

RecipeConversion ConvertRecipe(std::string_view fileText, const TargetRelease& target) {
  const JsonReading tree = ReadJsonTree(fileText);
  if (tree.error) {
    return Malformed(tree.error->position, tree.error->message);
  }
  RecipeReading reading = ReadRecipe(tree.root);
  if (const auto* fault = std::get_if<RecipeFault>(&reading)) {
    return Malformed(fault->position, fault->message);
  }
  if (std::holds_alternative<ForeignRecipe>(reading))
    return {RecipeConversion::Foreign, {}, {}, {}};
  RecipeMeaning& meaning = std::get<RecipeMeaning>(reading);
  const Adaptation adaptation = AdaptTo(meaning, target);
  if (!adaptation.reasons.empty()) {
    return Refused(RecipeConversion::Inexpressible, adaptation.reasons);
  }
  // A meaning that needed no change is not enough: the file may still be in another release's
  // notation, which calls for a rewrite.
  if (!adaptation.changed && ReadsAsWritten(meaning, target)) {
    return {RecipeConversion::Unchanged, {}, {}, {}};
  }
  std::string written = TextIn(meaning, target);
  // With nothing to put back the writer's text is final; otherwise it is parsed again to gain a
  // tree that CarryKept can add to.
  if (meaning.kept.empty()) return {RecipeConversion::Rewritten, std::move(written), {}, {}};
  JsonReading rewritten = ReadJsonTree(written);
  std::vector<std::string> reasons = CarryKept(meaning, target, rewritten.root);
  if (!reasons.empty()) return Refused(RecipeConversion::Inexpressible, std::move(reasons));
  return {RecipeConversion::Rewritten, JsonTreeText(rewritten.root), {}, {}};
}

}  // namespace mcrecipe::pack
