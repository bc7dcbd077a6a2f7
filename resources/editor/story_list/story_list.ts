<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>StoryListWidget</name>
    <message><source>StoryList</source><translation>Pages</translation></message>
    <message><source>New Story</source><translation>New Story</translation></message>
    <message><source>New Page</source><translation>New Page</translation></message>
    <message><source>New Page From Template</source><translation>New Page from Template</translation></message>
    <message><source>All Pages</source><translation>All Stories</translation></message>
    <message><source>Rename</source><translation>Rename</translation></message>
    <message><source>New</source><translation>New Story</translation></message>
    <message><source>Delete</source><translation>Delete Story</translation></message>
    <message><source>Delete story</source><translation>Delete Story</translation></message>
    <message><source>Are you sure to delete this story, all pages of the story will be deleted.</source><translation>Delete this story? All of its pages will be deleted.</translation></message>
</context>
<context>
    <name>StoryListViewItem</name>
    <message><source>A story title has at most %1 characters.</source><translation>A story title has at most %1 characters.</translation></message>
</context>
</TS>
