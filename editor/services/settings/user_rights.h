#pragma once

/// The rights that the deployment grants to lists of users, rather than the platform for each courseware.
class UserRights
{
public:
    UserRights() = delete;

    /// May change the shared resource and effect libraries.
    static bool isEditorOfResLib(int userId);
    /// May export a courseware as video.
    static bool isEditorOfExporter(int userId);
};
