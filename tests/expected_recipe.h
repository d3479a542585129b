// Expected recipe files, written out from their parts so that a table row can name them briefly.
// Texts are given as they stand in the file, escapes included.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace mcrecipe::testing {

/// Ingredients as (item, count).
std::string ShapelessJson(const std::string& result, const std::string& count,
                          const std::vector<std::pair<std::string, std::string>>& ingredients);

/// Three pattern rows and the key as (symbol, item).
std::string ShapedJson(const std::string& result, const std::string& count,
                       const std::vector<std::string>& rows,
                       const std::vector<std::pair<std::string, std::string>>& key);

/// The coast armour trim for every armour and trim material, its ingredients item and tag objects.
extern const std::string CoastTrimOfObjects;

}  // namespace mcrecipe::testing
