"""Prints what a screen reader sees of the running program PROGRAM_NAME over AT-SPI: one
line for each object of its windows, indented by depth: role, name in quotes, and the
names of the objects that label it."""
import sys

import pyatspi


def labels_of(accessible):
    names = []
    for relation in accessible.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            for k in range(relation.getNTargets()):
                names.append(relation.getTarget(k).name)
    return names


def dump(accessible, depth):
    line = f'{"  " * depth}{accessible.getRoleName()} "{accessible.name}"'
    labels = labels_of(accessible)
    if labels:
        line += " labelled by " + ", ".join(f'"{name}"' for name in labels)
    print(line)
    for child in accessible:
        if child is not None:
            dump(child, depth + 1)


def main():
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.name == sys.argv[1]:
            dump(application, 0)
            return 0
    print(f"no application {sys.argv[1]} on the accessibility bus", file=sys.stderr)
    return 1


sys.exit(main())
