# cmake -DFOLDER=path [-DSUBFOLDERS=a|b] -P this file: the folder exists and holds only the empty
# subfolders named.
file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")
string(REPLACE "|" ";" subfolders "${SUBFOLDERS}")
foreach(sub IN LISTS subfolders)
  file(MAKE_DIRECTORY "${FOLDER}/${sub}")
endforeach()
