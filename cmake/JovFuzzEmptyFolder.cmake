# cmake -DFOLDER=path -P this file: the folder exists and is empty.
file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")
